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
        f("moveSpeed", &PlayerController::moveSpeed)
            .Unit("N")
            .Doc("size of the sideways force; the body's drag limits the speed");
        f("JumpHeight", &PlayerController::JumpHeight).Unit("units/s").Doc("vertical speed a jump gives");
        f("isGrounded", &PlayerController::isGrounded)
            .State()
            .Doc("the ground check found ground in this physics step");
        f("GroundCheck", &PlayerController::GroundCheck)
            .Doc("marker moved under the character every physics step");
        f("groundCheckRadius", &PlayerController::groundCheckRadius)
            .Unit("units")
            .Range(0, 100)
            .Doc("radius of the ground test");
        f("PlayerXpos", &PlayerController::PlayerXpos)
            .Unit("units")
            .State()
            .Doc("the character's x at the last ground check");
        f("PlayerYpos", &PlayerController::PlayerYpos)
            .Unit("units")
            .State()
            .Doc("the character's y at the last ground check");
        f("whatIsGround", &PlayerController::whatIsGround).Doc("layers that count as ground");
        f("happy", &PlayerController::happy).Doc("set by others to ask for the happy animation");
        f("myAnim", &PlayerController::myAnim).Doc("the character's animator");
        f("vortexIntro", &PlayerController::vortexIntro).Doc("the level starts with the vortex intro");
        f("targetScale", &PlayerController::targetScale)
            .Unit("x")
            .Doc("scale the character eases toward during the intro");
        f("scaleSpeed", &PlayerController::scaleSpeed).Unit("1/s").Range(0, 1000).Doc("rate of that easing");
        f("maxScale", &PlayerController::maxScale).Unit("x").Range(0, 100).Doc("the character's full scale");
        f("originalRigidboyContraints", &PlayerController::originalRigidboyContraints)
            .State()
            .Doc("the body's constraints as the scene set them, taken at creation");
        f("knockbackLength", &PlayerController::knockbackLength)
            .Unit("none")
            .Range(0, 100)
            .Doc("knock-back a hit starts with; runs down by 2 per second");
        f("knockbackCounter", &PlayerController::knockbackCounter)
            .Unit("none")
            .State()
            .Doc("remaining knock-back; above 0 the character is being knocked back");
        f("knockFromRight", &PlayerController::knockFromRight)
            .State()
            .Doc("the hit came from the right, so the character flies left");
        f("knockFromUp", &PlayerController::knockFromUp).State().Doc("the hit came from above");
        f("knockback", &PlayerController::knockback).Unit("units/s").Range(0, 1000).Doc("knock-back speed");
        f("inScreamingZone", &PlayerController::inScreamingZone).State().Doc("inside a screaming zone");
        f("rigidBody", &PlayerController::rigidBody).Doc("the character's body, taken at creation");
        f("jumpBuffer", &PlayerController::jumpBuffer)
            .Unit("s")
            .Range(0, 10)
            .Doc("time a jump press is kept in the air: landing within it still jumps");
        f("coyoteTime", &PlayerController::coyoteTime)
            .Unit("s")
            .Range(0, 10)
            .Doc("time after walking off an edge during which a jump still works");
        f("jumpCut", &PlayerController::jumpCut)
            .Unit("fraction")
            .Range(0, 1)
            .Doc("share of the rising speed kept when the jump key is let go early: a tap jumps low");
        f("riseGravity", &PlayerController::riseGravity)
            .Unit("x")
            .Range(0, 100)
            .Doc("the body's gravity times this while the character rises");
        f("fallGravity", &PlayerController::fallGravity)
            .Unit("x")
            .Range(0, 100)
            .Doc("the body's gravity times this while the character falls");
        f("maxFallSpeed", &PlayerController::maxFallSpeed)
            .Unit("units/s")
            .Range(0, 1000)
            .Doc("fastest fall, held at the start of each step");
        f("hopWhileHeld", &PlayerController::hopWhileHeld)
            .Doc("holding the jump key jumps again on every landing");
        f("faceMovement", &PlayerController::faceMovement)
            .Doc("the drawing turns to face the way the player steers");
        f("facingRight", &PlayerController::facingRight)
            .State()
            .Doc("the way the drawing faces: the last way the player steered");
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
    /// The player is in solid contact with a movable box (layer 12): set and cleared by the
    /// contacts below, read by every box as BoxMoving::checkMove.
    static inline bool touchesMovableBox = false;
    /// Solid contact with a movable box (layer 12) starts and ends touchesMovableBox.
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
