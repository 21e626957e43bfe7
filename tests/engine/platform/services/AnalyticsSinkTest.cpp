/*
 * Checks that the analytics sink keeps each event in memory and, where a file is known, also
 * appends it there as one JSON line. The file is either the one given to SetFile or
 * analytics.jsonl beside an on-disk preference store; with in-memory preferences and no file set
 * there is none. Sink, preferences and clock are shared by the whole process, so the fixture puts
 * all three into a known state before each test.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/AnalyticsSink.hpp"
#include "engine/PlayerPrefs.hpp"
#include "engine/WallClock.hpp"

namespace engine::test {
namespace {

class AnalyticsSinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlayerPrefs::OpenInMemory();
        AnalyticsSink::Clear();
        AnalyticsSink::SetFile({});
        // A fixed clock lets the "time" field be compared exactly; 1000.5 has an exact binary
        // form, so it survives the trip through JSON text.
        WallClock::Set(1000.5);
        // The process id keeps test runs going on at the same time out of each other's file.
        file = std::filesystem::temp_directory_path() /
               ("starlock_analytics_" + std::to_string(::getpid()) + ".jsonl");
        std::filesystem::remove(file);
    }
    void TearDown() override {
        AnalyticsSink::SetFile({});
        WallClock::Set(std::nullopt);
        std::filesystem::remove(file);
    }
    std::filesystem::path file;
};

TEST_F(AnalyticsSinkTest, EachEventIsOneJsonLineAndKeptInMemory) {
    AnalyticsSink::SetFile(file);
    AnalyticsSink::LogEvent("LevelStart", "Level_name", "Level_1");
    AnalyticsSink::LogEvent("Ads", {{"kind", "reward"}, {"step", "closed"}});

    std::ifstream in(file);
    std::vector<Json> lines;
    // Each line is parsed by itself, so an event spread over two lines would fail here.
    for (std::string line; std::getline(in, line);) lines.push_back(Json::parse(line));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0],
              (Json{{"event", "LevelStart"}, {"params", {{"Level_name", "Level_1"}}}, {"time", 1000.5}}));
    EXPECT_EQ(lines[1]["params"]["step"], "closed");

    ASSERT_EQ(AnalyticsSink::Events().size(), 2u);
    EXPECT_EQ(AnalyticsSink::Events()[0].name, "LevelStart");
    // The in-memory export must have the same shape as the lines of the file, in the same order.
    EXPECT_EQ(AnalyticsSink::EventsJson(), Json(lines));
}

// Kept events hold their parameters in memory reserved up front; a session that sends more than
// it holds (and one that clears and sends again) keeps every event whole, long values included.
TEST_F(AnalyticsSinkTest, EventsBeyondTheReservedRoomAreKeptWhole) {
    // 100 characters do not fit the inline buffer of the usual std::string, so the text needs
    // storage of its own.
    const std::string longValue(100, 'x');
    // The second round sends into storage that was already filled and cleared once.
    for (int round = 0; round < 2; ++round) {
        AnalyticsSink::Clear();
        constexpr int kEvents = 3000;  // more than the reserved parameters hold
        for (int i = 0; i < kEvents; ++i)
            AnalyticsSink::LogEvent("Ads",
                                    {{"rewarded", "try_load" + std::to_string(i)}, {"detail", longValue}});
        const auto& events = AnalyticsSink::Events();
        ASSERT_EQ(events.size(), static_cast<size_t>(kEvents));
        // The first two, the middle and the last event: growth must not damage the early ones.
        for (int i : {0, 1, 1500, kEvents - 1}) {
            EXPECT_EQ(events[static_cast<size_t>(i)].params.at("rewarded"), "try_load" + std::to_string(i));
            EXPECT_EQ(events[static_cast<size_t>(i)].params.at("detail"), longValue);
        }
        const AnalyticsEvent copy = events[7];
        EXPECT_EQ(copy, events[7]);
    }
}

TEST_F(AnalyticsSinkTest, InMemoryPreferencesMeanNoFileUnlessOneIsSet) {
    EXPECT_TRUE(AnalyticsSink::File().empty());
    AnalyticsSink::LogEvent("LevelCompleted", "Level_name", "Level_2");
    EXPECT_EQ(AnalyticsSink::Events().size(), 1u);
}

TEST_F(AnalyticsSinkTest, EventsGoBesideTheStoreAndTheFileRotatesAtItsCap) {
    // With a store of its own (--prefs, --data-dir) a run never writes into the player's folder.
    auto dir =
        std::filesystem::temp_directory_path() / ("starlock_analytics_dir_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    PlayerPrefs::Open(dir / "own.json");
    const auto beside = dir / "analytics.jsonl";
    EXPECT_EQ(AnalyticsSink::File(), beside);
    // Each line is longer than its 4000-byte value, so kMaxFileBytes / 4000 + 10 of them are sure
    // to pass the cap.
    const std::string big(4000, 'x');
    const std::size_t lines = AnalyticsSink::kMaxFileBytes / 4000 + 10;
    for (std::size_t i = 0; i < lines; ++i) AnalyticsSink::LogEvent("Ads", "pad", big);
    ASSERT_TRUE(std::filesystem::exists(dir / "analytics.jsonl.1"));
    EXPECT_LE(std::filesystem::file_size(dir / "analytics.jsonl.1"), AnalyticsSink::kMaxFileBytes);
    // The full file took at most kMaxFileBytes / 4000 lines, so the last ten or more start the new
    // one; the bound allows just under 20 lines of 4100 bytes.
    EXPECT_LT(std::filesystem::file_size(beside), 20 * 4100u);
    EXPECT_EQ(AnalyticsSink::Events().size(), lines);
    // A FIFO at the path is never opened for writing (that would block): one warning, play goes on.
    std::filesystem::remove(beside);
    // mkfifo fails on an existing path, hence the removal just before.
    ASSERT_EQ(::mkfifo(beside.c_str(), 0600), 0);
    AnalyticsSink::LogEvent("LevelStart", "Level_name", "Level_1");
    AnalyticsSink::LogEvent("LevelStart", "Level_name", "Level_1");
    // The FIFO must still be there, neither replaced by a plain file nor rotated away.
    EXPECT_TRUE(std::filesystem::is_fifo(beside));
    // Leaves the store in dir before the folder is deleted.
    PlayerPrefs::OpenInMemory();
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace engine::test
