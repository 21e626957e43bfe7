#include "meta/MissedTargetHint.hpp"

#include "engine/GameObject.hpp"
#include "level/LevelManager.hpp"

namespace starlock {

std::string MissedTargetHint::Hint() const {
    LevelManager* level = LevelManager::Instance();
    if (!level) return "";
    const LevelData data = level->GetLevelData();
    // The countdown is the target a newcomer does not see coming, so it is explained first.
    if (data.timeCountDown.totalMilliseconds <= 0) return timeHint;
    if (data.heart != 3) return heartHint;
    if (data.starCollected < data.starInScene) return coinHint;
    return "";
}

void MissedTargetHint::OnEnable() {
    if (auto* text = GetComponent<engine::Text>()) text->SetText(Hint());
}

}  // namespace starlock
