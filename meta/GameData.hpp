#pragma once
/// The player's progress between runs, over the preference store. Nothing is cached: every
/// read goes to the store and every write goes straight to it. Main thread only.
///
/// Keys the game uses, here and elsewhere:
///   "LevelUnLock", "LeveStar<n>", "HeathPlayer", "CoinGame", "CoinTotal", "StarTotal", "Rated"
///   (through GameData); "WinCount", "CurrentLevel", "FirtGameRun", "FirstOpenMoreGame",
///   "Music Volume", "SFX Volume", "IsMute", "RateUs" (read and written directly by their owners).

#include <algorithm>
#include <string>

#include "engine/PlayerPrefs.hpp"

namespace starlock {

class GameData final {
public:
    GameData() = delete;

    /// The stored values read and written as they are (the other keys have rules of their own).
    static constexpr engine::PrefValue<int> kHeathPlayer{"HeathPlayer", 3};
    static constexpr engine::PrefValue<int> kTotalCoin{"CoinTotal", 0};
    static constexpr engine::PrefValue<int> kTotalStar{"StarTotal", 0};
    static constexpr engine::PrefValue<bool> kRated{"Rated", false};

    /// The highest level number completed so far (0 = none). Level n is playable when
    /// n <= GetlevelUnlock() + 1.
    static int GetlevelUnlock();
    /// Best star count (0..3) earned in level `lvIndex` ("LeveStar" + number).
    static int GetStarLevel(int lvIndex);
    /// Records a completed level: keeps the highest level and the best stars of the level.
    static void SetLevelUnLock(int lvIndex, int star);

    /// Hearts the character starts a level with, and the full scale of the health bar (default 3).
    /// At least 1: a stored 0 or less (a hand-edited store) would leave a level that cannot be won.
    static int HeathPlayer() { return std::max(kHeathPlayer.Get(), 1); }
    static void SetHeathPlayer(int value) { kHeathPlayer.Set(value); }

    /// The coin balance; a stored negative value reads as 0. Callers post UpdateData after a change.
    static int Coin();
    /// Stores the balance and adds the whole new balance (not the change) to TotalCoin.
    static void SetCoin(int value);
    /// Adds `amount` to the balance (SetCoin of the sum), held at the largest int rather than
    /// wrapping round.
    static void GainCoin(int amount);

    /// Running sum kept by SetCoin ("CoinTotal").
    static int TotalCoin() { return kTotalCoin.Get(); }
    static void SetTotalCoin(int value) { kTotalCoin.Set(value); }

    /// Total-stars counter ("StarTotal").
    static int TotalStar() { return kTotalStar.Get(); }
    static void SetTotalStar(int value) { kTotalStar.Set(value); }

    /// True once the player accepted the rating request (stored exactly 1).
    static bool Rated() { return kRated.Get(); }
    static void SetRated(bool value) { kRated.Set(value); }

    /// The key of a level's best stars: "LeveStar" + the number in plain decimal.
    static std::string StarKey(int lvIndex) { return "LeveStar" + std::to_string(lvIndex); }
};

}  // namespace starlock
