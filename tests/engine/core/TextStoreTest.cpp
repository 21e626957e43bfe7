// Texts the engine keeps for the whole run (the log, the sound record) without allocating per
// text: the block store, the log's long-run trimming, and object paths written into a kept string.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/TextStore.hpp"
#include "engine/GameObject.hpp"
#include "engine/Log.hpp"
#include "engine/Transform.hpp"
#include "support/SceneFixture.hpp"

namespace engine {
namespace {

TEST(TextStore, KeptTextsStayIntactAcrossBlocksAndAfterAClear) {
    TextStore store(64);
    std::vector<std::string> wanted;
    std::vector<std::string_view> kept;
    // Texts of many lengths, some longer than a block (they get one of their own).
    for (int i = 0; i < 200; ++i) {
        wanted.push_back(std::string(static_cast<size_t>(i % 90), static_cast<char>('a' + i % 26)) +
                         std::to_string(i));
        kept.push_back(store.Keep(wanted.back()));
    }
    for (size_t i = 0; i < wanted.size(); ++i) EXPECT_EQ(kept[i], wanted[i]) << i;
    EXPECT_TRUE(store.Keep("").empty());

    store.Clear();
    EXPECT_EQ(store.Keep("after"), "after");
    TextStore moved(std::move(store));
    const std::string_view survivor = moved.Keep("moved along");
    EXPECT_EQ(survivor, "moved along");
}

TEST(TextStore, TheLogDropsItsOlderHalfInAVeryLongSessionAndKeepsTheRestReadable) {
    Log::Clear();
    Log::SetEcho(false);
    const int total = 200001;  // one past what the log keeps
    for (int i = 0; i < total; ++i) Log::Info("line " + std::to_string(i));
    const auto& lines = Log::Lines();
    ASSERT_EQ(lines.size(), 100000u);
    EXPECT_EQ(lines.front().text, "line 100001");
    EXPECT_EQ(lines.back().text, "line 200000");
    Log::Info("one more");
    EXPECT_EQ(Log::Lines().back().text, "one more");
    EXPECT_EQ(Log::Lines()[50000].text, "line 150001");
    Log::Clear();
    EXPECT_TRUE(Log::Lines().empty());
}

class ObjectPaths : public testsupport::EngineFixture {};

TEST_F(ObjectPaths, APathIsAppendedToWhatTheStringHolds) {
    GameObject* root = GameObject::Create("Canvas");
    GameObject* page = GameObject::Create("CompletedPage", root->transform());
    GameObject* leaf = GameObject::Create("Star 3", page->transform());
    std::string text = "source: ";
    leaf->transform()->AppendPath(text);
    EXPECT_EQ(text, "source: Canvas/CompletedPage/Star 3");
    EXPECT_EQ(leaf->transform()->Path(), "Canvas/CompletedPage/Star 3");
    EXPECT_EQ(root->transform()->Path(), "Canvas");
}

}  // namespace
}  // namespace engine
