#include "meta/RegisterMeta.hpp"

#include "engine/Registry.hpp"
#include "meta/AddCoin.hpp"
#include "meta/CoinEffect.hpp"
#include "meta/CoinPickup.hpp"
#include "meta/MissedTargetHint.hpp"
#include "meta/NumberOfCoins.hpp"
#include "meta/PageContent.hpp"
#include "meta/RewinPanel.hpp"
#include "meta/ScoreManager.hpp"
#include "meta/VictoryPanel.hpp"

namespace starlock {

void RegisterMeta(engine::Registry& registry) {
    registry.Register<ScoreManager>("ScoreManager");
    registry.Register<NumberOfCoins>("NumberOfCoins");
    registry.Register<AddCoin>("AddCoin");
    registry.Register<RewinPanel>("RewinPanel");
    registry.Register<CoinPickup>("CoinPickup");
    registry.Register<CoinEffect>("CoinEffect");
    registry.Register<VictoryPanel>("VictoryPanel");
    registry.Register<MissedTargetHint>("MissedTargetHint");
    registry.Register<PageContent>("PageContent");
}

}  // namespace starlock
