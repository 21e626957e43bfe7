#include "level/PlayerController.hpp"

#include <algorithm>

#include "engine/Input.hpp"
#include "engine/InputActions.hpp"
#include "engine/Objects.hpp"
#include "engine/Physics2D.hpp"
#include "engine/Time.hpp"
#include "level/LevelManager.hpp"

namespace starlock {

using namespace engine;

void PlayerController::Awake() {
    if (!rigidBody) rigidBody = GetComponent<Rigidbody2D>();
    if (Rigidbody2D* body = rigidBody.Get()) originalRigidboyContraints = body->constraints;
    if (Animator* anim = myAnim.Get()) _drawing = anim->GetComponent<SpriteRenderer>();
    // The on-screen joystick is looked for while the level loads (a revived level has no intro:
    // its first fixed step is already play). One made later is still found on the first step.
    JoystickHorizontal();
    if (!_joystick) _joystickLooked = false;
}

void PlayerController::Jump() {
    if (!CanJump()) {
        if (jumpBuffer > 0) _jumpBufferLeft = jumpBuffer;
        return;
    }
    if (Rigidbody2D* body = rigidBody.Get()) body->SetVelocity({body->velocity().x, JumpHeight});
    // One jump per ground contact: coyote time is spent, the buffered press used up.
    _coyoteLeft = 0;
    _jumpBufferLeft = 0;
    _jumpedFromGround = true;
    _jumpRising = true;
}

void PlayerController::ShapeJump(Rigidbody2D& body, bool jumpHeld) {
    Vector2 v = body.velocity();
    if (v.y <= 0) _jumpRising = false;
    if (_jumpRising && !jumpHeld) {
        _jumpRising = false;
        if (jumpCut < 1) {
            v.y *= jumpCut;
            body.SetVelocity(v);
        }
    }
    if (maxFallSpeed > 0 && v.y < -maxFallSpeed) {
        v.y = -maxFallSpeed;
        body.SetVelocity(v);
    }
    // Gravity of its own for the character in the air (not while knocked back): added as a
    // force on top of the body's, so that whatever changes the body's gravity scale still acts.
    // The take-off steps count as rising although the ground check still touches the ground.
    const bool rising = v.y > 0 && (_jumpRising || !isGrounded);
    const bool falling = v.y < 0 && !isGrounded;
    const float scale = rising ? riseGravity : (falling ? fallGravity : 1.0f);
    if (scale != 1 && knockbackCounter <= 0)
        body.AddForce(Physics2D::gravity() * (body.gravityScale * body.massValue() * (scale - 1)));
}

void PlayerController::UnfreezeConstraints() {
    if (Rigidbody2D* body = rigidBody.Get())
        body->SetConstraints(originalRigidboyContraints | RigidbodyConstraints2D::FreezeRotation);
}

void PlayerController::OpenDoor() {
    SetEnabled(false);
    if (Rigidbody2D* body = rigidBody.Get()) {
        body->SetIsKinematic(true);
        body->SetVelocity({0, 0});
        body->SetConstraints(RigidbodyConstraints2D::FreezeRotation);
    }
}

void PlayerController::PinGroundCheck() {
    const Vector3 p = transform()->position();
    PlayerXpos = p.x;
    PlayerYpos = p.y;
    if (GameObject* marker = GroundCheck.Get())
        marker->transform()->SetPosition({p.x, p.y - kGroundCheckDrop, p.z});
}

float PlayerController::JoystickHorizontal() {
    if (!_joystick && !_joystickLooked) {
        for (VirtualJoystick* j : FindObjectsOfType<VirtualJoystick>(true))
            if (j->horizontalAxis == "Horizontal") {
                _joystick = j;
                break;
            }
        _joystickLooked = true;
    }
    VirtualJoystick* j = _joystick.Get();
    if (!j || !j->isActiveAndEnabled()) return 0;
    const float x = j->value().x;
    return x > 0 ? 1.0f : (x < 0 ? -1.0f : 0.0f);
}

void PlayerController::Trigger(const char* name) {
    if (Animator* anim = myAnim.Get()) anim->SetTrigger(name);
}

void PlayerController::FixedUpdate() {
    const float dt = Time::fixedDeltaTime;
    Rigidbody2D* body = rigidBody.Get();

    // 1. Ground check.
    PinGroundCheck();
    if (GameObject* marker = GroundCheck.Get()) {
        const Vector3 c = marker->transform()->position();
        isGrounded = Physics2D::OverlapCircle({c.x, c.y}, groundCheckRadius, whatIsGround) != nullptr;
    } else {
        isGrounded = false;
    }
    if (!isGrounded)
        _jumpedFromGround = false;
    else if (!_jumpedFromGround)
        _coyoteLeft = coyoteTime;

    // 2. Sideways forces; the bound keys and the gamepad push once however many agree, the
    // on-screen joystick adds its own push, and only signs count.
    if (body) {
        const float bound = (InputActions::GetAction(InputAction::Right) ? 1.0f : 0.0f) -
                            (InputActions::GetAction(InputAction::Left) ? 1.0f : 0.0f) +
                            Input::GetAxisSource("Horizontal", "gamepad") +
                            Input::GetAxisSource("Horizontal", "script");
        if (bound > 0) body->AddForce({moveSpeed, 0});
        if (bound < 0) body->AddForce({-moveSpeed, 0});
        const float stick = JoystickHorizontal();
        if (stick > 0) body->AddForce({moveSpeed, 0});
        if (stick < 0) body->AddForce({-moveSpeed, 0});
        const float steer = (bound > 0 ? 1.0f : bound < 0 ? -1.0f : 0.0f) + stick;
        if (steer != 0 && knockbackCounter <= 0) facingRight = steer > 0;
    }
    if (SpriteRenderer* drawing = _drawing.Get(); drawing && faceMovement)
        drawing->flipX = !facingRight;

    // 3. Jump while a jump key (Space, Up, as bound), the gamepad's south button or the on-screen
    // jump button is held; a press in the air waits jumpBuffer seconds for the ground. Presses of
    // frames that ran no step arrive here in the next step.
    const bool jumpHeld = InputActions::GetAction(InputAction::Jump);
    const bool jumpPressed = InputActions::GetActionDown(InputAction::Jump);
    if ((jumpHeld && hopWhileHeld) || jumpPressed || (_jumpBufferLeft > 0 && CanJump())) Jump();
    if (body) ShapeJump(*body, jumpHeld);
    // Both windows count from the step that armed them: that step and the next ones within it.
    _jumpBufferLeft = std::max(0.0f, _jumpBufferLeft - dt);
    if (!isGrounded) _coyoteLeft = std::max(0.0f, _coyoteLeft - dt);

    // 4. Animator. "Grounded" is never set back to false here.
    if (happy && !isGrounded) Trigger("Happy");
    if (isGrounded) {
        if (Animator* anim = myAnim.Get()) anim->SetBool("Grounded", true);
        happy = false;
        inScreamingZone = false;
        Trigger("Standing");
    } else {
        Trigger(inScreamingZone ? "Screaming" : "Standing");
    }

    // 5. The character's side of the vortex intro.
    if (vortexIntro) {
        Transform* t = transform();
        t->SetLocalScale(Vector3::Lerp(t->localScale(), targetScale, dt * scaleSpeed));
        LevelManager* level = LevelManager::Instance();
        if (level && level->openTheVortex) StartCoroutine(VortexIntro(), "VortexIntro");
    }

    // 6. Knock-back overrides the velocity while it runs.
    if (knockbackCounter > 0 && body) {
        Vector2 v =
            knockFromRight ? Vector2{-1.5f * knockback, knockback} : Vector2{1.5f * knockback, knockback};
        knockbackCounter -= 2 * dt;
        Trigger("Hit");
        if (knockFromUp) v = {knockback, -knockback};
        body->SetVelocity(v);
        _jumpRising = false;
    }
}

Coroutine PlayerController::VortexIntro() {
    co_await WaitForSeconds{0.5f};
    targetScale = {maxScale, maxScale, maxScale};
    co_await WaitForSeconds{1.0f};
    transform()->SetLocalScale({1, 1, 1});
}

void PlayerController::OnTriggerEnter2D(Collider2D* other) {
    GameObject* go = other ? other->gameObject() : nullptr;
    if (!go) return;
    if (go->name == "Door") Trigger("Happy");
    if (go->CompareTag("Screaming")) inScreamingZone = true;
}

void PlayerController::OnTriggerStay2D(Collider2D* other) {
    GameObject* go = other ? other->gameObject() : nullptr;
    if (go && go->CompareTag("Screaming")) inScreamingZone = true;
}

void PlayerController::OnTriggerExit2D(Collider2D* other) {
    GameObject* go = other ? other->gameObject() : nullptr;
    if (go && go->CompareTag("Screaming")) inScreamingZone = false;
}

void PlayerController::OnCollisionEnter2D(const Collision2D& collision) {
    if (collision.gameObject && collision.gameObject->layer() == kMovableBoxLayer) touchesMovableBox = true;
}

void PlayerController::OnCollisionExit2D(const Collision2D& collision) {
    if (collision.gameObject && collision.gameObject->layer() == kMovableBoxLayer) touchesMovableBox = false;
}

}  // namespace starlock
