/*
 * Ties the lasers of the level to the object that carries this component. Start subscribes one
 * callback to each laser and keeps its id at the same index as the laser in allLasersInScene.
 * Reports then arrive at the hit handler, and LetGo walks both lists by index to undo the
 * subscriptions, either at death or on destruction.
 */
#include "hazards/LaserDetect.hpp"

#include <string>

#include "engine/GameObject.hpp"
#include "engine/Log.hpp"
#include "engine/Transform.hpp"
#include "framework/AudioManager.hpp"
#include "level/HealthManager.hpp"
#include "level/PlayerController.hpp"
#include "level/StandardHit.hpp"

namespace starlock {

using namespace engine;

void LaserDetect::Start() {
    if (!GetComponent<PlayerController>())
        Log::Warning("LaserDetect on '" + transform()->Path() +
                     "' has no PlayerController beside it, so a laser takes hearts without a knock-back");
    allLasersInScene.clear();
    _listenerIds.clear();
    for (SpriteLaser* laser : SpriteLaser::FindAll()) {
        allLasersInScene.emplace_back(laser);
        // The callback captures this, so it must not outlive the component; OnDestroy removes it
        // through the id stored here.
        _listenerIds.push_back(
            laser->AddHitListener([this](const RaycastHit2D& hit) { LaserOnOnLaserHitTriggered(hit); }));
        laser->SetLaserState(true);
        if (!laser->hitMask.Contains(gameObject()->layer()))
            Log::Warning("LaserDetect: the laser '" + laser->transform()->Path() + "' cannot hit '" +
                         transform()->Path() + "' (its hitMask leaves out layer " +
                         std::to_string(gameObject()->layer()) + ")");
    }
}

void LaserDetect::LaserOnOnLaserHitTriggered(const RaycastHit2D& hitInfo) {
    const GameObject* hitObject = hitInfo.collider ? hitInfo.collider->gameObject() : nullptr;
    // Reports come from every subscribed laser whatever its beam struck, so those about other
    // objects are dropped here.
    if (hitObject != gameObject()) return;
    // The standard hit, with the laser's own rule for the knock-back: always to the right.
    if (PlayerController* controller = StandardHit::Apply(gameObject(), gameObject(), damageToGive))
        controller->knockFromRight = false;
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->Shot("dameSfx");
        audio->Shot("laserHit");
    }
    const HealthManager* health = HealthManager::Instance();
    if (health && health->isDead) LetGo(true);
}

void LaserDetect::OnDestroy() {
    LetGo(false);
}

void LaserDetect::LetGo(bool darken) {
    for (size_t i = 0; i < allLasersInScene.size(); ++i) {
        SpriteLaser* laser = allLasersInScene[i].Get();
        if (!laser) continue;
        // After a darkening the ids are gone but the lasers remain listed, so a later call from
        // OnDestroy finds no id and removes nothing twice.
        if (i < _listenerIds.size()) laser->RemoveHitListener(_listenerIds[i]);
        if (darken) laser->SetLaserState(false);
    }
    _listenerIds.clear();
    if (darken) return;
    allLasersInScene.clear();
}

}  // namespace starlock
