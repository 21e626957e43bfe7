#include "meta/GameData.hpp"

#include <algorithm>
#include <cstdint>

#include "engine/Math.hpp"
#include "engine/PlayerPrefs.hpp"

namespace starlock {

using engine::PlayerPrefs;

int GameData::GetlevelUnlock() {
    return PlayerPrefs::GetInt("LevelUnLock", 0);
}

int GameData::GetStarLevel(int lvIndex) {
    return PlayerPrefs::GetInt(StarKey(lvIndex), 0);
}

void GameData::SetLevelUnLock(int lvIndex, int star) {
    PlayerPrefs::SetInt("LevelUnLock", std::max(lvIndex, GetlevelUnlock()));
    PlayerPrefs::SetInt(StarKey(lvIndex), std::max(star, GetStarLevel(lvIndex)));
}

int GameData::Coin() {
    return std::max(PlayerPrefs::GetInt("CoinGame", 0), 0);
}

void GameData::SetCoin(int value) {
    PlayerPrefs::SetInt("CoinGame", value);
    // The running sum saturates instead of wrapping round: an overflowing signed add is
    // undefined, and a wrapped total would read as a large negative number.
    std::int64_t total = static_cast<std::int64_t>(TotalCoin()) + value;
    total = std::clamp<std::int64_t>(total, INT32_MIN, INT32_MAX);
    PlayerPrefs::SetInt("CoinTotal", static_cast<int>(total));
}

void GameData::GainCoin(int amount) {
    SetCoin(engine::Mathf::SaturatingAdd(Coin(), amount));
}

}  // namespace starlock
