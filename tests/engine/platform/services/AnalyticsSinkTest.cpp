#include <gtest/gtest.h>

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
        WallClock::Set(1000.5);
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
    for (std::string line; std::getline(in, line);) lines.push_back(Json::parse(line));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0],
              (Json{{"event", "LevelStart"}, {"params", {{"Level_name", "Level_1"}}}, {"time", 1000.5}}));
    EXPECT_EQ(lines[1]["params"]["step"], "closed");

    ASSERT_EQ(AnalyticsSink::Events().size(), 2u);
    EXPECT_EQ(AnalyticsSink::Events()[0].name, "LevelStart");
    EXPECT_EQ(AnalyticsSink::EventsJson(), Json(lines));
}

TEST_F(AnalyticsSinkTest, InMemoryPreferencesMeanNoFileUnlessOneIsSet) {
    EXPECT_TRUE(AnalyticsSink::File().empty());
    AnalyticsSink::LogEvent("LevelCompleted", "Level_name", "Level_2");
    EXPECT_EQ(AnalyticsSink::Events().size(), 1u);
}

}  // namespace
}  // namespace engine::test
