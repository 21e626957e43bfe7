/*
 * Checks how player progress, coins, stars and the rating flag are stored and read back. Each test
 * begins with a cleared log and a fresh in-memory preference store. Values are written through
 * GameData and read as raw preferences, or the other way round, so the key names are pinned along
 * with the conversions. The spelling of those keys belongs to the save format: under a changed
 * key, saved progress would read as a default.
 */
#include <gtest/gtest.h>

#include "engine/Log.hpp"
#include "engine/PlayerPrefs.hpp"
#include "meta/GameData.hpp"

namespace starlock::test {
namespace {

using engine::PlayerPrefs;

class GameDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::Clear();
        PlayerPrefs::OpenInMemory();
    }
};

TEST_F(GameDataTest, FreshInstallReadsTheDefaults) {
    EXPECT_EQ(GameData::GetlevelUnlock(), 0);
    for (int level : {1, 12, 30}) EXPECT_EQ(GameData::GetStarLevel(level), 0);
    EXPECT_EQ(GameData::HeathPlayer(), 3);
    EXPECT_EQ(GameData::Coin(), 0);
    EXPECT_EQ(GameData::TotalCoin(), 0);
    EXPECT_EQ(GameData::TotalStar(), 0);
    EXPECT_FALSE(GameData::Rated());
    EXPECT_TRUE(PlayerPrefs::ToJson().empty());  // reading writes nothing
}

TEST_F(GameDataTest, CompletionKeepsTheHighestLevelAndTheBestStars) {
    GameData::SetLevelUnLock(3, 2);
    GameData::SetLevelUnLock(3, 1);
    // Completing level 1 after level 3 stores its stars but does not lower the unlocked level.
    GameData::SetLevelUnLock(1, 3);
    EXPECT_EQ(GameData::GetlevelUnlock(), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("LeveStar3"), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("LeveStar1"), 3);
    GameData::SetLevelUnLock(12, 1);
    EXPECT_EQ(PlayerPrefs::GetInt("LevelUnLock"), 12);
    EXPECT_EQ(GameData::GetStarLevel(12), 1);
    EXPECT_EQ(GameData::StarKey(12), "LeveStar12");
}

TEST_F(GameDataTest, CoinSetterAddsTheWholeNewBalanceToTheTotal) {
    struct Step {
        int set;
        int balance;
        int total;
    };
    // A negative stored balance reads as 0.
    PlayerPrefs::SetInt("CoinGame", -5);
    EXPECT_EQ(GameData::Coin(), 0);
    // Each set adds the full new balance, not the difference: 50 after 40 gives 90, and even the
    // drop to 30 adds 30.
    const Step steps[] = {{0, 0, 0}, {40, 40, 40}, {50, 50, 90}, {30, 30, 120}, {30, 30, 150}};
    for (const auto& s : steps) {
        GameData::SetCoin(s.set);
        EXPECT_EQ(GameData::Coin(), s.balance);
        EXPECT_EQ(PlayerPrefs::GetInt("CoinGame"), s.set);
        EXPECT_EQ(GameData::TotalCoin(), s.total);
    }
}

TEST_F(GameDataTest, CoinTotalSaturatesInsteadOfWrapping) {
    // The sum would be 2147484000, which is 353 above the largest 32-bit int.
    GameData::SetTotalCoin(2147483000);
    GameData::SetCoin(1000);
    EXPECT_EQ(GameData::TotalCoin(), 2147483647);
}

TEST_F(GameDataTest, RatedIsTrueOnlyForExactlyOne) {
    const std::pair<int, bool> cases[] = {{0, false}, {1, true}, {2, false}, {-1, false}};
    for (auto [stored, reads] : cases) {
        PlayerPrefs::SetInt("Rated", stored);
        EXPECT_EQ(GameData::Rated(), reads) << stored;
    }
    GameData::SetRated(true);
    EXPECT_EQ(PlayerPrefs::GetInt("Rated"), 1);
    GameData::SetRated(false);
    EXPECT_EQ(PlayerPrefs::GetInt("Rated"), 0);
}

TEST_F(GameDataTest, PlainCountersRoundTrip) {
    GameData::SetHeathPlayer(5);
    GameData::SetTotalStar(17);
    EXPECT_EQ(PlayerPrefs::GetInt("HeathPlayer"), 5);
    EXPECT_EQ(GameData::HeathPlayer(), 5);
    EXPECT_EQ(PlayerPrefs::GetInt("StarTotal"), 17);
    EXPECT_EQ(GameData::TotalStar(), 17);
}

}  // namespace
}  // namespace starlock::test
