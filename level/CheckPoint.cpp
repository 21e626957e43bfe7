/*
 * When the player enters, Activate handles the sound, respawn point and log line, and then the
 * flag's tween starts. Activate is static and needs only a transform, so other checkpoint types
 * can share it.
 */
#include "level/CheckPoint.hpp"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "engine/Log.hpp"
#include "engine/Tween.hpp"
#include "framework/AudioManager.hpp"
#include "level/IsPlayer.hpp"
#include "level/LevelManager.hpp"

namespace starlock {

using namespace engine;

namespace {
constexpr const char* kPositionForm = "(%.2f, %.2f, %.2f)";
constexpr std::string_view kActivated = "Activated Checkpoint";
}  // namespace

std::string CheckPoint::FormatPosition(Vector3 p) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, kPositionForm, p.x, p.y, p.z);
    return buffer;
}

void CheckPoint::Activate(const Transform* checkpoint) {
    const Vector3 here = checkpoint->position();
    // This comparison must come before the assignment below; afterwards the two positions would be
    // equal and the sound would not play.
    if (LevelManager::currentPos != here)
        if (AudioManager* audio = AudioManager::Instance()) audio->Shot("checkPoint");
    LevelManager::currentPos = here;
    // Written in place: reaching a checkpoint in play allocates nothing.
    char line[160];
    kActivated.copy(line, kActivated.size());
    const int n = std::snprintf(line + kActivated.size(), sizeof line - kActivated.size(), kPositionForm,
                                here.x, here.y, here.z);
    // One byte is kept for the terminator: with the 20-character prefix, room is 139. snprintf
    // returns the length it wanted to write, so the clamp limits an overlong result to what fits
    // and turns a negative error into 0.
    const int room = static_cast<int>(sizeof line - kActivated.size()) - 1;
    Log::Info(std::string_view(line, kActivated.size() + static_cast<size_t>(std::clamp(n, 0, room))));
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
