#include "level/CheckPoint.hpp"

#include <cstdio>

#include "engine/Log.hpp"
#include "engine/Tween.hpp"
#include "framework/AudioManager.hpp"
#include "level/IsPlayer.hpp"
#include "level/LevelManager.hpp"

namespace starlock {

using namespace engine;

std::string CheckPoint::FormatPosition(Vector3 p) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "(%.2f, %.2f, %.2f)", p.x, p.y, p.z);
    return buffer;
}

void CheckPoint::Activate(const Transform* checkpoint) {
    const Vector3 here = checkpoint->position();
    if (LevelManager::currentPos != here)
        if (AudioManager* audio = AudioManager::Instance()) audio->Shot("checkPoint");
    LevelManager::currentPos = here;
    Log::Info("Activated Checkpoint" + FormatPosition(here));
}

void CheckPoint::OnTriggerEnter2D(Collider2D* other) {
    GameObject* go = other ? other->gameObject() : nullptr;
    if (!IsPlayer(go)) return;
    Activate(transform());
    GameObject* f = flag.Get();
    GameObject* to = target.Get();
    if (f && to) Tween::MoveY(f->transform(), to->transform()->position().y, 1.0f);
}

}  // namespace starlock
