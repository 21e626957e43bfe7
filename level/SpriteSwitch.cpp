/*
 * The trigger callbacks keep one flag for the crate and one for the player, and the switch methods
 * set the sprite and the speed that Update() turns into rotation.
 */
#include "level/SpriteSwitch.hpp"

#include "engine/SpriteRenderer.hpp"
#include "engine/Time.hpp"

namespace starlock {

using namespace engine;

void SpriteSwitch::Update() {
    // Scaled by frame time: at 50 and a 0.02 s frame the branch turns 1 degree.
    if (GameObject* branch = Rotating_Branch.Get()) branch->transform()->Rotate(speed * Time::deltaTime);
}

void SpriteSwitch::SwitchOn() {
    if (auto* sprite = GetComponent<SpriteRenderer>()) sprite->SetSprite(Frame01);
    speed = 50;
}

void SpriteSwitch::SwitchOff() {
    if (auto* sprite = GetComponent<SpriteRenderer>()) sprite->SetSprite(Frame00);
    speed = 0;
}

void SpriteSwitch::OnTriggerEnter2D(Collider2D* other) {
    GameObject* go = other ? other->gameObject() : nullptr;
    if (!go) return;
    if (go->name == "Crate") {
        SwitchOn();
        boxEnter = true;
    }
    if (go->CompareTag("Player")) {
        SwitchOn();
        playerEnter = true;
    }
}

void SpriteSwitch::OnTriggerExit2D(Collider2D* other) {
    GameObject* go = other ? other->gameObject() : nullptr;
    if (!go) return;
    if (go->CompareTag("Player")) {
        playerEnter = false;
        // With both inside, the player leaving clears only playerEnter; boxEnter keeps the switch
        // on until the crate leaves too.
        if (!boxEnter) SwitchOff();
    }
    if (go->name == "Crate") {
        boxEnter = false;
        if (!playerEnter) SwitchOff();
    }
}

}  // namespace starlock
