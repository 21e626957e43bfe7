/*
 * Counts down the missing stars and turns the player's entry into the end of the level. OnEnable
 * sets the count from the level's state, the CollectStar event lowers it, and at zero Open arms
 * the trigger. The player's entry disarms it and runs a tween sequence whose completion reports to
 * LevelManager.
 */
#include "mechanisms/Door.hpp"

#include <string>

#include "engine/Collider2D.hpp"
#include "engine/Log.hpp"
#include "engine/Objects.hpp"
#include "engine/Rigidbody2D.hpp"
#include "engine/Transform.hpp"
#include "engine/Tween.hpp"
#include "framework/AudioManager.hpp"
#include "framework/EventDispatcherExtension.hpp"
#include "level/LevelManager.hpp"
#include "level/PlayerController.hpp"
#include "level/SetupLevel.hpp"

namespace starlock {

void Door::Awake() {
    player = engine::FindObjectOfType<PlayerController>();
}

void Door::OnEnable() {
    // With 3 stars required and 1 already active, 2 are missing; with 4 active the result is -1,
    // raised to 0, and the door opens at once.
    starRequi = SetupLevel::RequiredStars() - static_cast<int>(LevelManager::activeStar.size());
    if (starRequi <= 0) {
        starRequi = 0;
        Open();
    }
    ShowCount();
    EventDispatcherExtension::RegisterListener(this, EventID::CollectStar, _onCollectStar);
}

void Door::OnDisable() {
    EventDispatcherExtension::RemoveListener(this, EventID::CollectStar, _onCollectStar);
}

void Door::CollectStar() {
    starRequi -= 1;
    if (starRequi < 0) starRequi = 0;
    ShowCount();
    if (starRequi == 0) Open();
}

void Door::ShowCount() {
    if (textStar) textStar->SetText(std::to_string(starRequi));
}

void Door::Open() {
    completed = true;
    if (anim) anim->SetBool("OpenDoor", true);
}

void Door::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other || !completed) return;
    engine::GameObject* who = other->gameObject();
    // The collider may sit on an untagged child of the player, so the body it belongs to is
    // checked as well.
    if (!who->CompareTag("Player")) {
        engine::Rigidbody2D* body = other->attachedRigidbody();
        if (!body || !body->gameObject()->CompareTag("Player")) return;
    }
    completed = false;  // the door is entered once
    AudioManager::Instance()->Shot("InDoor");
    OnDelayVic();
}

void Door::OnDelayVic() {
    engine::Log::Info("OPendoor");
    if (!player) player = engine::FindObjectOfType<PlayerController>();
    if (!player) return;
    player->OpenDoor();
    engine::Transform* t = player->transform();
    engine::Sequence s = engine::Tween::NewSequence();
    // Join runs the move alongside the turn, so both share the first 0.5 s.
    s.Append(engine::Tween::Rotate(t, {0, 0, 0}, 0.5f))
        .Join(engine::Tween::Move(t, transform()->position(), 0.5f));
    s.Append(engine::Tween::Scale(t, 1.4f, 0.5f));
    s.AppendInterval(0.3f);
    s.Append(engine::Tween::Scale(t, 0.0f, 0.5f));
    s.OnComplete([] { LevelManager::Instance()->Completed(); });
}

}  // namespace starlock
