#pragma once
/// The game's fixed economy numbers: prices, rewards and timers.

namespace starlock {

struct GameConfig final {
    GameConfig() = delete;
    /// Coins for one life.
    static constexpr int Cost1Life = 10;
    /// Coins for five lives.
    static constexpr int Cost5Life = 50;
    /// Coins for a revive.
    static constexpr int CostRevive = 20;
    /// Coins for watching a rewarded video in the menu.
    static constexpr int CoinAdReward = 10;
    /// Minutes between timed rewards.
    static constexpr int TimeReward = 15;
    /// Coins of a timed reward.
    static constexpr int CoinTimeReward = 60;
    /// Coins for rating the game.
    static constexpr int CoinRate = 25;
};

}  // namespace starlock
