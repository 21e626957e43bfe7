#pragma once
/// A 2D rigid body (Box2D underneath; game code never sees it).
///
/// Settings are read from scenes through Describe. Change them at run time through the setters
/// (SetGravityScale, ...), which apply at once. Writing a public setting directly also works: the
/// physics module compares the applied values before every step of an awake body and re-applies
/// what changed. A sleeping body that nothing touched is not looked at; a direct write to it
/// applies once it wakes (WakeUp, a force, a contact, a moved transform).

#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"
#include "engine/Math.hpp"

class b2Body;

namespace engine {

class Collider2D;
class Joint2D;
class PhysicsModule;

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };
template <>
inline const EnumNameList enumNames<RigidbodyType2D> = {{"Dynamic", 0}, {"Kinematic", 1}, {"Static", 2}};
enum class ForceMode2D { Force = 0, Impulse = 1 };
/// How a body is drawn between physics steps: at its last step's pose (None), or blended between
/// its last two steps' poses by how far game time is past the last step (Interpolate).
enum class RigidbodyInterpolation2D { None = 0, Interpolate = 1 };

/// Constraint flags, combinable with | (FreezeAll = all three).
enum class RigidbodyConstraints2D : int {
    None = 0,
    FreezePositionX = 1,
    FreezePositionY = 2,
    FreezePosition = 3,
    FreezeRotation = 4,
    FreezeAll = 7,
};
constexpr RigidbodyConstraints2D operator|(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
    return static_cast<RigidbodyConstraints2D>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr RigidbodyConstraints2D operator&(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
    return static_cast<RigidbodyConstraints2D>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr RigidbodyConstraints2D operator~(RigidbodyConstraints2D a) {
    return static_cast<RigidbodyConstraints2D>(~static_cast<int>(a) & 7);
}
constexpr bool HasFlag(RigidbodyConstraints2D set, RigidbodyConstraints2D flag) {
    return (static_cast<int>(set) & static_cast<int>(flag)) != 0;
}

class Rigidbody2D final : public Behaviour {
public:
    Rigidbody2D() : Behaviour(PhysicsPart::Body) {}

    // ---- Settings ----
    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    /// Total mass in kg (> 0). Collider densities only shape the inertia and centre of mass.
    float mass = 1.0f;
    float gravityScale = 1.0f;
    /// Linear damping (>= 0), per second: each step divides the velocity by 1 + step * drag.
    float drag = 0.0f;
    /// Linear damping of the vertical speed alone (>= 0, per second), for a body whose rise and
    /// fall must not be slowed like its run (the player: drag on x only, gravity shapes the
    /// jump). Below 0 (the default) `drag` damps both axes.
    float verticalDrag = -1.0f;
    /// Angular damping (>= 0).
    float angularDrag = 0.05f;
    RigidbodyConstraints2D constraints = RigidbodyConstraints2D::None;
    /// False takes the body out of the simulation (no contacts, no motion) while it stays enabled.
    bool simulated = true;
    /// Continuous collision (Box2D bullet) for fast dynamic bodies.
    bool bullet = false;
    /// May this body sleep when it rests (default on).
    bool canSleep = true;
    /// Drawing only: Interpolate smooths the motion of a body that steps at a different rate than
    /// frames are drawn. Game code, contacts and the state dump always see the physics pose.
    RigidbodyInterpolation2D interpolation = RigidbodyInterpolation2D::None;

    static void Describe(Fields<Rigidbody2D>& f) {
        f("bodyType", &Rigidbody2D::bodyType)
            .Doc("Dynamic (moved by forces), Kinematic (moved by code) or Static");
        f("mass", &Rigidbody2D::mass).Unit("kg").Doc("total mass (above 0)");
        f("gravityScale", &Rigidbody2D::gravityScale).Unit("x").Doc("multiplies gravity on this body");
        f("drag", &Rigidbody2D::drag)
            .Unit("1/s")
            .Doc("linear damping: each step divides the velocity by 1 + step × drag");
        f("verticalDrag", &Rigidbody2D::verticalDrag)
            .Unit("1/s")
            .Doc("damping of the vertical speed alone; below 0 `drag` damps both axes");
        f("angularDrag", &Rigidbody2D::angularDrag).Unit("1/s").Range(0, 100000).Doc("angular damping");
        f("constraints", &Rigidbody2D::constraints)
            .Doc("frozen axes: FreezePositionX, FreezePositionY, FreezeRotation (combinable)");
        f("simulated", &Rigidbody2D::simulated)
            .Doc("off takes the body out of the simulation (no contacts, no motion)");
        f("bullet", &Rigidbody2D::bullet).Doc("continuous collision, for fast dynamic bodies");
        f("canSleep", &Rigidbody2D::canSleep).Doc("the body may sleep when it rests");
        f("interpolation", &Rigidbody2D::interpolation)
            .Doc("drawing only: Interpolate smooths the motion between physics steps");
    }

    // ---- State ----
    Vector2 velocity() const;
    void SetVelocity(Vector2 v);
    /// Degrees per second, counter-clockwise positive.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    /// World position of the body origin (the object's position).
    Vector2 position() const;
    /// Rotation in degrees.
    float rotation() const;
    /// World centre of mass.
    Vector2 worldCenterOfMass() const;

    // ---- Forces ----
    /// Force in world axes at the centre of mass (continuous), or an impulse (instant).
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    /// Force in the body's own axes.
    void AddRelativeForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
    /// Torque in N·m (Force) or angular impulse (Impulse).
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    /// Moves the body to `p` during the next step (kinematic bodies push what they meet).
    void MovePosition(Vector2 p);
    void MoveRotation(float degrees);

    // ---- Type and settings at run time ----
    RigidbodyType2D GetBodyType() const { return bodyType; }
    void SetBodyType(RigidbodyType2D type);
    bool isKinematic() const { return bodyType == RigidbodyType2D::Kinematic; }
    /// true = Kinematic, false = Dynamic.
    void SetIsKinematic(bool value);
    float GetMass() const { return mass; }
    /// Mass as applied (the setting; 0 for non-dynamic bodies).
    float massValue() const;
    void SetMass(float kg);
    void SetGravityScale(float scale);
    void SetDrag(float damping);
    void SetAngularDrag(float damping);
    void SetConstraints(RigidbodyConstraints2D c);
    void SetSimulated(bool value);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;
    bool IsAwake() const { return !IsSleeping(); }

    /// The colliders attached to this body (its own and those below it without their own body).
    const std::vector<Collider2D*>& attachedColliders() const { return _colliders; }

    // ---- Hooks ----
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsModule;
    friend class Collider2D;
    friend class Joint2D;

    PhysicsModule* _module = nullptr;
    b2Body* _body = nullptr;
    int _index = -1;  // slot in the module's body list
    std::vector<Collider2D*> _colliders;
    std::vector<Joint2D*> _joints;  // joints whose either end is this body
    // Values last applied to Box2D (direct writes to the settings are noticed by comparing).
    RigidbodyType2D _appliedType = RigidbodyType2D::Dynamic;
    float _appliedMass = -1, _appliedGravity = 0, _appliedDrag = 0, _appliedAngularDrag = 0;
    RigidbodyConstraints2D _appliedConstraints = RigidbodyConstraints2D::None;
    bool _appliedSimulated = true, _appliedBullet = false, _appliedCanSleep = true;
    bool _massDirty = true;
    Vector2 _frozen;  // held coordinates for FreezePositionX / Y
    // MovePosition / MoveRotation requests.
    bool _movePending = false, _rotatePending = false;
    Vector2 _moveTarget;
    float _rotateTarget = 0;
    // Pose last written to the transform (to skip unchanged writes).
    float _writtenX = 0, _writtenY = 0, _writtenAngle = 0;
    bool _written = false;
    // The transform's pose before and after the last step (x, y, degrees), for drawing.
    float _stepFrom[3] = {0, 0, 0}, _stepTo[3] = {0, 0, 0};
    bool _stepPoses = false;
    // The angle (degrees) of the last rotation the step poses read, and that rotation: a body
    // at rest or between steps reads the same one several times.
    float _angleOf[4] = {0, 0, 0, 1};
    float _angleDegrees = 0;
    // Forces added since the last step (world axes, newtons): verticalDrag needs the step's
    // whole vertical acceleration, which Box2D keeps to itself.
    Vector2 _stepForce;
    // Settings kept while the body does not exist (no module yet).
    Vector2 _pendingVelocity;
    float _pendingAngularVelocity = 0;
};

}  // namespace engine
