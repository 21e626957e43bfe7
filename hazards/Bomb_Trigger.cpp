/*
 * Latches on the first touch by an object of the right name, then switches on whichever of the
 * bomb's three components exist.
 */
#include "hazards/Bomb_Trigger.hpp"

#include "engine/Animator.hpp"
#include "hazards/Bomb_Count_Down.hpp"
#include "mechanisms/MovingPlatform.hpp"

namespace starlock {

using namespace engine;

void Bomb_Trigger::OnTriggerEnter2D(Collider2D* other) {
    GameObject* go = other ? other->gameObject() : nullptr;
    if (go && go->name == "Player") BombISon = true;
}

void Bomb_Trigger::Update() {
    if (!BombISon) return;
    GameObject* bomb = TheBomb.Get();
    if (!bomb || bomb->IsDestroying()) return;
    // Repeated every frame, so a component switched off elsewhere comes back on at the next
    // update.
    if (auto* anim = bomb->GetComponent<Animator>()) anim->SetEnabled(true);
    if (auto* path = bomb->GetComponent<MovingPlatform>()) path->SetEnabled(true);
    if (auto* countDown = bomb->GetComponent<Bomb_Count_Down>()) countDown->SetEnabled(true);
}

}  // namespace starlock
