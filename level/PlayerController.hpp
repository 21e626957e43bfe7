#pragma once
/// The player character: moved by forces, jumps, knock-back and its side of the vortex intro.

#include "engine/Animator.hpp"
#include "engine/SpriteRenderer.hpp"
#include "engine/Behaviour.hpp"
#include "engine/Collider2D.hpp"
#include "engine/Collision2D.hpp"
#include "engine/Fields.hpp"
#include "engine/GameObject.hpp"
#include "engine/Math.hpp"
#include "engine/Rigidbody2D.hpp"
#include "engine/VirtualJoystick.hpp"

namespace starlock {

/// Moves the one player character of a level: sideways forces from the arrow keys and the
/// on-screen joystick, a jump that sets the vertical speed, the knock-back hazards start, the
/// character's shrink-and-grow during the vortex intro, and the animator parameters "Grounded",
/// "Standing", "Screaming", "Happy" and "Hit". Its object is named and tagged "Player".
class PlayerController final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<PlayerController>& f) {
        f("moveSpeed", &PlayerController::moveSpeed);
        f("JumpHeight", &PlayerController::JumpHeight);
        f("isGrounded", &PlayerController::isGrounded).State();
        f("GroundCheck", &PlayerController::GroundCheck);
        f("groundCheckRadius", &PlayerController::groundCheckRadius);
        f("PlayerXpos", &PlayerController::PlayerXpos).State();
        f("PlayerYpos", &PlayerController::PlayerYpos).State();
        f("whatIsGround", &PlayerController::whatIsGround);
        f("happy", &PlayerController::happy);
        f("myAnim", &PlayerController::myAnim);
        f("vortexIntro", &PlayerController::vortexIntro);
        f("targetScale", &PlayerController::targetScale);
        f("scaleSpeed", &PlayerController::scaleSpeed);
        f("maxScale", &PlayerController::maxScale);
        f("originalRigidboyContraints", &PlayerController::originalRigidboyContraints).State();
        f("knockbackLength", &PlayerController::knockbackLength);
        f("knockbackCounter", &PlayerController::knockbackCounter).State();
        f("knockFromRight", &PlayerController::knockFromRight).State();
        f("knockFromUp", &PlayerController::knockFromUp).State();
        f("knockback", &PlayerController::knockback);
        f("inScreamingZone", &PlayerController::inScreamingZone).State();
        f("rigidBody", &PlayerController::rigidBody);
        f("jumpBuffer", &PlayerController::jumpBuffer);
        f("coyoteTime", &PlayerController::coyoteTime);
        f("jumpCut", &PlayerController::jumpCut).Range(0, 1);
        f("riseGravity", &PlayerController::riseGravity).Range(0, 100);
        f("fallGravity", &PlayerController::fallGravity).Range(0, 100);
        f("maxFallSpeed", &PlayerController::maxFallSpeed).Range(0, 1000);
        f("hopWhileHeld", &PlayerController::hopWhileHeld);
        f("faceMovement", &PlayerController::faceMovement);
        f("facingRight", &PlayerController::facingRight).State();
        f.Method("Jump", &PlayerController::Jump);
        f.Method("OpenDoor", &PlayerController::OpenDoor);
    }

    /// Size of the sideways force, newtons; the body's drag limits the speed.
    float moveSpeed = 20;
    /// Vertical speed a jump gives, units per second.
    float JumpHeight = 7;
    /// The ground check found ground in this physics step.
    bool isGrounded = false;
    /// Marker moved under the character every physics step.
    engine::Ref<engine::GameObject> GroundCheck;
    /// Radius of the ground test, world units.
    float groundCheckRadius = 0.15f;
    /// The character's position at the last ground check.
    float PlayerXpos = 0;
    float PlayerYpos = 0;
    /// Layers that count as ground.
    engine::LayerMask whatIsGround;
    /// Set by others to ask for the happy animation.
    bool happy = false;
    /// The character's animator.
    engine::Ref<engine::Animator> myAnim;
    /// The level starts with the vortex intro.
    bool vortexIntro = false;
    /// Scale the character eases toward during the intro.
    engine::Vector3 targetScale{0, 0, 0};
    /// Rate of that easing.
    float scaleSpeed = 5;
    /// The character's full scale.
    float maxScale = 1;
    /// The body's constraints as the scene set them, taken at creation.
    engine::RigidbodyConstraints2D originalRigidboyContraints = engine::RigidbodyConstraints2D::None;
    /// Knock-back a hit starts with; it runs down by 2 per second.
    float knockbackLength = 0.5f;
    /// Remaining knock-back; above 0 the character is being knocked back.
    float knockbackCounter = 0;
    /// The hit came from the right, so the character flies left.
    bool knockFromRight = false;
    /// The hit came from above.
    bool knockFromUp = false;
    /// Knock-back speed, units per second.
    float knockback = 4;
    /// Inside a screaming zone.
    bool inScreamingZone = false;
    /// The character's body, taken at creation.
    engine::Ref<engine::Rigidbody2D> rigidBody;
    /// Seconds a jump press is kept while the character is in the air: landing within them still
    /// jumps. 0 = only a press on the ground jumps.
    float jumpBuffer = 0;
    /// Seconds after walking off an edge during which a jump still works. 0 = only on the ground.
    float coyoteTime = 0;
    /// Share of the rising speed a jump keeps when the jump key is let go while it still rises
    /// (0 to 1): a tap jumps low, a held key high. 1 = the key's release changes nothing.
    float jumpCut = 1;
    /// The body's gravity times this while the character rises through the air (0 to 100).
    float riseGravity = 1;
    /// The body's gravity times this while the character falls through the air (0 to 100): above
    /// riseGravity, the way down is quicker than the way up.
    float fallGravity = 1;
    /// Fastest fall, units per second, held at the start of each step. 0 = no limit of its own.
    float maxFallSpeed = 0;
    /// Holding the jump key jumps again on every landing. Off: one jump per press (a press just
    /// before landing still jumps, within jumpBuffer).
    bool hopWhileHeld = true;
    /// The drawing turns to face the way the player steers (the sprite of myAnim's object is
    /// mirrored while facing left). Off: the drawing always faces the way it was drawn.
    bool faceMovement = false;
    /// The way the drawing faces; the last way the player steered, kept while knocked back.
    bool facingRight = true;

    /// Layer of the movable boxes (BoxMoving reads the player's contact with them).
    static constexpr int kMovableBoxLayer = 12;
    /// Ground check offset below the character's position.
    static constexpr float kGroundCheckDrop = 0.76f;

    /// Jumps when on the ground (or within coyoteTime of leaving it): the vertical speed becomes
    /// JumpHeight. In the air the press is kept for jumpBuffer seconds.
    void Jump();
    /// The ground check found ground, or the character left it less than coyoteTime ago.
    bool CanJump() const { return isGrounded || _coyoteLeft > 0; }
    /// Restores the scene's constraints and freezes the rotation (the vortex releases the player).
    void UnfreezeConstraints();
    /// The exit door took the player: this controller stops and the body is held still.
    void OpenDoor();
    /// Records the position and moves GroundCheck kGroundCheckDrop below it.
    void PinGroundCheck();
    /// The character's intro: after 0.5 s it grows to full size, 1 s later it is exactly 1.
    engine::Coroutine VortexIntro();

    void Awake() override;
    /// Ground check, movement, jump, animator, intro and knock-back, in that order.
    void FixedUpdate() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerStay2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;
    /// Solid contact with a movable box (layer 12) starts and ends BoxMoving's checkMove.
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnCollisionExit2D(const engine::Collision2D& collision) override;

private:
    /// The jump's shape: the cut on release, the rise and fall gravity, the fall speed limit.
    void ShapeJump(engine::Rigidbody2D& body, bool jumpHeld);
    /// Sign of the on-screen joystick's "Horizontal" value (0 when none is held).
    float JoystickHorizontal();
    void Trigger(const char* name);
    engine::Ref<engine::VirtualJoystick> _joystick;
    bool _joystickLooked = false;
    float _jumpBufferLeft = 0;       // seconds a buffered press still waits for ground
    engine::Ref<engine::SpriteRenderer> _drawing;  // the sprite that faceMovement mirrors
    float _coyoteLeft = 0;           // seconds left of coyote time
    bool _jumpedFromGround = false;  // jumped and the ground check has not yet lost the ground
    bool _jumpRising = false;        // a jump's rise the key's release may still cut
};

}  // namespace starlock
