/*
 * Rolls the box from player input, gated by two flags. The contact handlers keep checkUp for this
 * box, while checkMove is shared with the player, who writes it; FixedUpdate acts only when both
 * are set.
 */
#include "mechanisms/BoxMoving.hpp"

#include "engine/GameObject.hpp"
#include "engine/Input.hpp"
#include "engine/InputActions.hpp"
#include "engine/Log.hpp"
#include "engine/Objects.hpp"
#include "engine/Time.hpp"
#include "engine/Transform.hpp"

namespace starlock {

using namespace engine;

void BoxMoving::Awake() {
    if (!rigidBody) rigidBody = GetComponent<Rigidbody2D>();
    BoxPosY = transform()->position().y;
}

void BoxMoving::Start() {
    if (!player) player = FindObjectOfType<PlayerController>();
}

void BoxMoving::OnCollisionEnter2D(const Collision2D& collision) {
    GameObject* other = collision.gameObject;
    if (!other || other->name != "Player") return;
    // With the box at y 1 and onTopHeight 2.1, a player at y 3.2 counts as on top (2.2 above) but
    // one at 3.0 does not. The height is tested only as contact begins.
    if (other->transform()->position().y - BoxPosY >= onTopHeight) checkUp = true;
}

void BoxMoving::OnCollisionExit2D(const Collision2D& collision) {
    if (collision.gameObject && collision.gameObject->name == "Player") checkUp = false;
}

void BoxMoving::FixedUpdate() {
    BoxPosY = transform()->position().y;
    if (!checkUp || !checkMove) return;
    Log::Info("3333333");
    Rigidbody2D* body = rigidBody.Get();
    PlayerController* p = player.Get();
    Transform* turned = p ? p->transform() : nullptr;
    const float dt = Time::fixedDeltaTime;
    // Walking one way rolls the box the other way under the player's feet.
    auto roll = [&](float push, float degrees) {
        if (body) body->AddForce({push, 0});
        if (turned) turned->Rotate(degrees);
    };
    // At speed 10 and a 0.02 s step, the key pushes with -10 and turns -0.4 degrees; the stick
    // adds -10 and -0.2.
    if (InputActions::GetAction(InputAction::Right)) roll(-speed, -2 * speed * dt);
    if (InputActions::GetAction(InputAction::Left)) roll(speed, 2 * speed * dt);
    const float stick = Input::GetAxisSource("Horizontal", "joystick");
    if (stick > 0) roll(-speed, -speed * dt);
    if (stick < 0) roll(speed, speed * dt);
}

}  // namespace starlock
