// Rigidbody2D and the module's body bookkeeping.
#include "engine/Rigidbody2D.hpp"

#include <cmath>

#include "engine/GameObject.hpp"
#include "engine/Log.hpp"
#include "engine/Time.hpp"
#include "engine/Transform.hpp"
#include "physics/Convert.hpp"
#include "physics/PhysicsModule.hpp"

namespace engine {
using namespace physics;
namespace {
// A value outside the enum falls to the dynamic case, the same choice ApplyBodySettings makes when
// it replaces a bad bodyType.
b2BodyType ToB2(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
        default:
            return b2_dynamicBody;
    }
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// Module side

void PhysicsModule::ApplyBodySettings(Rigidbody2D* rb, bool force) {
    // Each setting is compared with its _applied copy, and only a changed one is checked and
    // passed to Box2D. With force every one is passed, which a newly created body needs. rb->_body
    // must exist. Bad values are replaced in the component's own field, so the error is logged
    // once and not on each call.
    b2Body* body = rb->_body;
    auto bad = [&](const std::string& what) { Log::Error(Describe(rb) + ": " + what); };
    if (force || rb->bodyType != rb->_appliedType) {
        int t = static_cast<int>(rb->bodyType);
        if (t < 0 || t > 2) {
            bad("bodyType must be 0 (Dynamic), 1 (Kinematic) or 2 (Static), found " + std::to_string(t) +
                "; using Dynamic");
            rb->bodyType = RigidbodyType2D::Dynamic;
        }
        if (body->GetType() != ToB2(rb->bodyType)) body->SetType(ToB2(rb->bodyType));
        rb->_appliedType = rb->bodyType;
        // Box2D's SetType recomputes the mass from the fixtures' densities, so the component's
        // mass has to be written over it again.
        rb->_massDirty = true;
        rb->_frozen = V(body->GetPosition());
    }
    if (force || rb->mass != rb->_appliedMass) {
        // The negated comparison also catches NaN, which fails every ordering test; isfinite then
        // catches infinity.
        if (!(rb->mass > 0) || !std::isfinite(rb->mass)) {
            bad("mass must be a finite number > 0, found " + std::to_string(rb->mass) + "; using 1");
            rb->mass = 1;
        }
        rb->_appliedMass = rb->mass;
        rb->_massDirty = true;
    }
    if (force || rb->gravityScale != rb->_appliedGravity) {
        if (!std::isfinite(rb->gravityScale)) {
            bad("gravityScale must be finite; using 1");
            rb->gravityScale = 1;
        }
        body->SetGravityScale(rb->gravityScale);
        rb->_appliedGravity = rb->gravityScale;
    }
    if (force || rb->drag != rb->_appliedDrag) {
        if (!(rb->drag >= 0) || !std::isfinite(rb->drag)) {
            bad("drag must be a finite number >= 0, found " + std::to_string(rb->drag) + "; using 0");
            rb->drag = 0;
        }
        body->SetLinearDamping(rb->drag);
        rb->_appliedDrag = rb->drag;
    }
    // This field has no _applied copy and is not passed to the body here, so it is checked on
    // every call. A finite negative value is valid and stays as it is.
    if (!std::isfinite(rb->verticalDrag)) {
        bad("verticalDrag must be a finite number (below 0: drag damps both axes); using -1");
        rb->verticalDrag = -1;
    }
    if (force || rb->angularDrag != rb->_appliedAngularDrag) {
        if (!(rb->angularDrag >= 0) || !std::isfinite(rb->angularDrag)) {
            bad("angularDrag must be a finite number >= 0, found " + std::to_string(rb->angularDrag) +
                "; using 0");
            rb->angularDrag = 0;
        }
        body->SetAngularDamping(rb->angularDrag);
        rb->_appliedAngularDrag = rb->angularDrag;
    }
    if (force || rb->constraints != rb->_appliedConstraints) {
        int c = static_cast<int>(rb->constraints);
        // Only the low three bits have a meaning. For example 9 (binary 1001) becomes 9 & 7 = 1,
        // which is FreezePositionX alone.
        if (c < 0 || c > 7) {
            bad("constraints must combine 1 (FreezePositionX), 2 (FreezePositionY) and 4 (FreezeRotation), "
                "found " +
                std::to_string(c) + "; using " + std::to_string(c & 7));
            rb->constraints = static_cast<RigidbodyConstraints2D>(c & 7);
        }
        // Of the three flags only FreezeRotation goes to Box2D. The position flags stay in the
        // component, and _frozen records where the body stood when the constraints changed.
        // SetFixedRotation recomputes the mass data, hence the dirty flag.
        bool fr = HasFlag(rb->constraints, RigidbodyConstraints2D::FreezeRotation);
        if (body->IsFixedRotation() != fr) {
            body->SetFixedRotation(fr);
            rb->_massDirty = true;
        }
        if (fr) body->SetAngularVelocity(0);
        rb->_frozen = V(body->GetPosition());
        rb->_appliedConstraints = rb->constraints;
    }
    if (force || rb->simulated != rb->_appliedSimulated) {
        if (body->IsEnabled() != rb->simulated) body->SetEnabled(rb->simulated);
        rb->_appliedSimulated = rb->simulated;
    }
    if (force || rb->bullet != rb->_appliedBullet) {
        body->SetBullet(rb->bullet);
        rb->_appliedBullet = rb->bullet;
    }
    if (force || rb->canSleep != rb->_appliedCanSleep) {
        body->SetSleepingAllowed(rb->canSleep);
        rb->_appliedCanSleep = rb->canSleep;
    }
    // Mass comes last, so that a change of type, mass and rotation lock in one call costs a single
    // recomputation made with the final settings.
    if (rb->_massDirty) ApplyMass(rb);
}

// Gives the body exactly the component's mass while keeping the centre and the spread of mass that
// its shapes produce. The dirty flag is cleared even for a body that is not dynamic; a later
// switch to Dynamic sets it again.
void PhysicsModule::ApplyMass(Rigidbody2D* rb) {
    b2Body* body = rb->_body;
    rb->_massDirty = false;
    if (!body || body->GetType() != b2_dynamicBody) return;
    // Starting from the fixtures' own figures keeps an earlier override from being scaled a second
    // time.
    body->ResetMassData();
    b2MassData md;
    body->GetMassData(&md);
    float target = rb->mass;
    // GetMassData gives the inertia about the body's origin, which includes mass times the squared
    // distance to the centre. c2 is that squared distance.
    float c2 = b2Dot(md.center, md.center);
    bool fromShapes = false;
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
        if (f->GetDensity() > 0 && !f->IsSensor()) fromShapes = true;
    // Shapes that already weigh the body's mass keep Box2D's own figures untouched.
    if (fromShapes && md.mass == target) return;
    // The offset part is taken out, the rest scaled by the mass ratio, and the offset put back for
    // the new mass. With shapes of mass 2, c2 = 1 and I = 3, a target of 4 gives iCenter = 1 and I
    // = 1 * 2 + 4 * 1 = 6.
    if (fromShapes && md.mass > 0) {
        float iCenter = md.I - md.mass * c2;
        md.I = iCenter * (target / md.mass) + target * c2;
    } else {
        // This covers a body with no shapes, or with only sensors and weightless ones. The centre
        // moves to the origin, so no offset term is needed; mass 3 gives I = 0.5.
        md.center.SetZero();
        md.I = target * (1.0f / 6.0f);  // a unit square of that mass
    }
    md.mass = target;
    body->SetMassData(&md);
}

// Creates the Box2D body from the transform, then brings it up in a fixed order: list entry,
// settings, stored velocities, colliders, mass, joints. A component that already has a body is
// left alone.
void PhysicsModule::AddBody(Rigidbody2D* rb) {
    if (rb->_body) return;
    Transform* t = rb->transform();
    Vector3 p = t->position();
    b2BodyDef def;
    def.position = WorldSafe({p.x, p.y});
    def.angle = AngleSafe(t->rotation().EulerZDegrees() * Mathf::Deg2Rad);
    // A difference from the transform means WorldSafe changed the position; the body is still
    // created, at the changed place.
    if (def.position.x != p.x || def.position.y != p.y)
        Log::Error(Describe(rb) + ": the body lies at (" + Num(p.x) + ", " + Num(p.y) + "), beyond " +
                   Num(kMaxWorldCoordinate) + " units from the origin; it is held at the edge");
    // The type given here is provisional: ApplyBodySettings below validates bodyType and sets the
    // real one.
    def.type = b2_dynamicBody;
    def.userData.pointer = reinterpret_cast<uintptr_t>(rb);
    rb->_body = _world.CreateBody(&def);
    rb->_module = this;
    // _index must equal the entry's place in _bodies, since TouchBody and RemoveBody use it
    // without a search. It is therefore taken just before the push.
    rb->_index = static_cast<int>(_bodies.size());
    BodyEntry entry;
    entry.body = rb->_body;
    entry.rb = rb;
    _bodies.push_back(entry);
    ++_bodySetChanges;
    Watch(t);
    rb->_written = false;
    // The _applied copies may describe an earlier body, while this one starts with Box2D's
    // defaults, so every setting is forced through.
    ApplyBodySettings(rb, true);
    // Stored velocities follow the settings because Box2D ignores a velocity set on a static body,
    // so the type has to be final first.
    if (rb->_pendingVelocity.x != 0 || rb->_pendingVelocity.y != 0)
        rb->_body->SetLinearVelocity(B(rb->_pendingVelocity));
    if (rb->_pendingAngularVelocity != 0)
        rb->_body->SetAngularVelocity(rb->_pendingAngularVelocity * Mathf::Deg2Rad);
    // Colliders below that now belong to this body.
    for (Collider2D* c : rb->gameObject()->GetComponentsInChildren<Collider2D>(true))
        if (c->_inModule) {
            // The walk starts at the collider's own object and stops at the first Rigidbody2D with
            // a live body. A collider under a nested body thus stays with that one, and only
            // colliders whose owner changes are rebuilt.
            Rigidbody2D* nearest = nullptr;
            for (Transform* up = c->transform(); up && !nearest; up = up->parent())
                if (auto* r = up->gameObject()->GetComponent<Rigidbody2D>(); r && r->_body) nearest = r;
            if (nearest != c->_rigidbody) RebuildCollider(c, false);
        }
    // The settings were applied before the colliders moved here, so the mass is worked out again
    // from the shapes now attached.
    ApplyMass(rb);
    BuildPendingJoints();
}

// A component without a body has _index -1 and is skipped.
void PhysicsModule::TouchBody(Rigidbody2D* rb) {
    if (rb->_module == this && rb->_index >= 0) _bodies[static_cast<size_t>(rb->_index)].touched = true;
}

// Takes the body apart in an order that leaves no stale pointer. Joints and fixtures go first
// because Box2D frees whatever is still attached when a body is destroyed, while the components
// would keep pointing to it.
void PhysicsModule::RemoveBody(Rigidbody2D* rb) {
    if (!rb->_body) return;
    // Joints that use this body lose their constraint until it comes back.
    for (Joint2D* j : _joints)
        if (j->_bodyA == rb || j->_bodyB == rb) DestroyJoint(j);
    // The module's list, kept from one removal to the next (a player dying in play allocates
    // nothing); a removal nested in another makes its own.
    std::vector<Collider2D*> own;
    const bool lent = !_removingLent;
    std::vector<Collider2D*>& colliders = lent ? _removing : own;
    _removingLent = true;
    // A copy is needed: rb->_colliders is cleared below, yet the same colliders are visited twice
    // more afterwards.
    colliders.assign(rb->_colliders.begin(), rb->_colliders.end());
    for (Collider2D* c : colliders) {
        for (b2Fixture* f : c->_fixtures) f->GetBody()->DestroyFixture(f);
        c->_fixtures.clear();
        c->_rigidbody = nullptr;
        SetOwner(c);
    }
    rb->_colliders.clear();
    _world.DestroyBody(rb->_body);
    // From here a repeated RemoveBody for this component returns at once, and velocity() and the
    // other getters use their fallbacks.
    rb->_body = nullptr;
    for (Collider2D* c : colliders) EndPairsOf(c);
    // Remove from the list (swap with the last).
    size_t i = static_cast<size_t>(rb->_index);
    // With entries A, B, C and A removed, C moves to slot 0, its _index becomes 0 and the list
    // shrinks to two. SetOwner runs again for C's colliders because their body's index has
    // changed. The last entry needs no move.
    if (i + 1 != _bodies.size()) {
        _bodies[i] = _bodies.back();
        _bodies[i].rb->_index = static_cast<int>(i);
        for (Collider2D* c : _bodies[i].rb->_colliders) SetOwner(c);
    }
    _bodies.pop_back();
    rb->_index = -1;
    rb->_module = nullptr;
    ++_bodySetChanges;
    Unwatch(rb->transform());
    // The colliders fall back to a body further up, or become static; not those going with the
    // body's object (its colliders are removed next: a scene unload builds nothing).
    GameObject* go = rb->gameObject();
    for (Collider2D* c : colliders)
        if (c->_inModule && !(go->IsDestroying() && c->gameObject() == go)) RebuildCollider(c, false);
    // Only the call that borrowed the shared list gives it back; a nested call must leave the flag
    // set, as the outer one is still using the list. clear() keeps the capacity for the next
    // removal.
    if (lent) {
        colliders.clear();
        _removingLent = false;
    }
}

// ---------------------------------------------------------------------------------------------
// Rigidbody2D

void Rigidbody2D::Awake() {}

void Rigidbody2D::OnEnable() {
    // Without a current module no body is made, and the setters go on storing values for a later
    // AddBody.
    if (PhysicsModule* m = PhysicsModule::Current()) {
        m->AddBody(this);
        m->Flush();
    }
}

void Rigidbody2D::OnDisable() {
    if (_module && _body) {
        PhysicsModule* m = _module;
        // The velocity is read while the body exists, since velocity() returns the pending value
        // afterwards. AddBody applies it again, so a body moving at (3, 0) resumes at (3, 0) when
        // enabled; its spin restarts from zero.
        _pendingVelocity = velocity();
        _pendingAngularVelocity = 0;
        m->RemoveBody(this);
        m->Flush();
    }
}

// Harmless after an earlier OnDisable, because RemoveBody has already cleared _module and _body.
void Rigidbody2D::OnDestroy() {
    OnDisable();
}

Vector2 Rigidbody2D::velocity() const {
    return _body ? V(_body->GetLinearVelocity()) : _pendingVelocity;
}

// Without a body the value waits in _pendingVelocity for AddBody. A static body ignores it, and a
// zero velocity does not wake a sleeping body.
void Rigidbody2D::SetVelocity(Vector2 v) {
    if (!Finite(v)) return Log::Error(PhysicsModule::Describe(this) + ": ignoring a non-finite velocity");
    if (!_body) {
        _pendingVelocity = v;
        return;
    }
    if (bodyType == RigidbodyType2D::Static) return;
    _body->SetLinearVelocity(B(v));
    if (v.x != 0 || v.y != 0) _body->SetAwake(true);
}

float Rigidbody2D::angularVelocity() const {
    return _body ? _body->GetAngularVelocity() * Mathf::Rad2Deg : _pendingAngularVelocity;
}

// Degrees per second outside, radians inside Box2D; the pending value stays in degrees and AddBody
// converts it.
void Rigidbody2D::SetAngularVelocity(float dps) {
    if (!std::isfinite(dps))
        return Log::Error(PhysicsModule::Describe(this) + ": ignoring a non-finite angular velocity");
    if (!_body) {
        _pendingAngularVelocity = dps;
        return;
    }
    if (bodyType == RigidbodyType2D::Static) return;
    _body->SetAngularVelocity(dps * Mathf::Deg2Rad);
    if (dps != 0) _body->SetAwake(true);
}

// While a body exists its position is the answer, even if the transform holds another one.
Vector2 Rigidbody2D::position() const {
    if (_body) return V(_body->GetPosition());
    return transform() ? Vector2(transform()->position()) : Vector2{};
}

// Box2D does not wrap the angle by itself, so the result is not limited to one turn.
float Rigidbody2D::rotation() const {
    if (_body) return _body->GetAngle() * Mathf::Rad2Deg;
    return transform() ? transform()->rotation().EulerZDegrees() : 0.0f;
}

Vector2 Rigidbody2D::worldCenterOfMass() const {
    return _body ? V(_body->GetWorldCenter()) : position();
}

// Unlike a velocity, a force given before the body exists is dropped, not stored. Forces are also
// summed in _stepForce; impulses are not, because they change the velocity at once.
void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (!Finite(force)) return Log::Error(PhysicsModule::Describe(this) + ": ignoring a non-finite force");
    if (!_body || _body->GetType() != b2_dynamicBody) return;
    if (mode == ForceMode2D::Impulse) {
        _body->ApplyLinearImpulseToCenter(B(force), true);
    } else {
        _body->ApplyForceToCenter(B(force), true);
        _stepForce += force;
    }
}

// The vector is turned from the body's axes to the world's: at 90 degrees (1, 0) becomes (0, 1).
// AddForce then does the check for a dynamic body.
void Rigidbody2D::AddRelativeForce(Vector2 force, ForceMode2D mode) {
    if (!Finite(force)) return Log::Error(PhysicsModule::Describe(this) + ": ignoring a non-finite force");
    if (!_body) return;
    AddForce(V(_body->GetWorldVector(B(force))), mode);
}

// The point is in world space, and a push away from the centre of mass also turns the body.
// _stepForce receives only the linear part.
void Rigidbody2D::AddForceAtPosition(Vector2 force, Vector2 point, ForceMode2D mode) {
    if (!Finite(force) || !Finite(point))
        return Log::Error(PhysicsModule::Describe(this) + ": ignoring a non-finite force");
    if (!_body || _body->GetType() != b2_dynamicBody) return;
    if (mode == ForceMode2D::Impulse) {
        _body->ApplyLinearImpulse(B(force), B(point), true);
    } else {
        _body->ApplyForce(B(force), B(point), true);
        _stepForce += force;
    }
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!std::isfinite(torque))
        return Log::Error(PhysicsModule::Describe(this) + ": ignoring a non-finite torque");
    if (!_body || _body->GetType() != b2_dynamicBody) return;
    if (mode == ForceMode2D::Impulse)
        _body->ApplyAngularImpulse(torque, true);
    else
        _body->ApplyTorque(torque, true);
}

// With a body this only records the target and marks the body's entry as touched; the body does
// not move during the call, and a second call replaces the target. Without a body the transform
// moves at once and keeps its z.
void Rigidbody2D::MovePosition(Vector2 p) {
    if (!Finite(p)) return Log::Error(PhysicsModule::Describe(this) + ": ignoring a non-finite MovePosition");
    if (!_body) {
        if (transform()) transform()->SetPosition({p.x, p.y, transform()->position().z});
        return;
    }
    _moveTarget = p;
    _movePending = true;
    if (_module) _module->TouchBody(this);
}

// Works as MovePosition does, with the target kept in degrees.
void Rigidbody2D::MoveRotation(float deg) {
    if (!std::isfinite(deg))
        return Log::Error(PhysicsModule::Describe(this) + ": ignoring a non-finite MoveRotation");
    if (!_body) {
        if (transform()) transform()->SetRotation(Quaternion::EulerZ(deg));
        return;
    }
    _rotateTarget = deg;
    _rotatePending = true;
    if (_module) _module->TouchBody(this);
}

// The field is stored even without a body, for AddBody to apply later. Unlike the setters made by
// the macro below, this one also flushes the module.
void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    bodyType = type;
    if (_module && _body) {
        _module->ApplyBodySettings(this, false);
        _module->Flush();
    }
}

// False gives Dynamic, even for a body that was Static before.
void Rigidbody2D::SetIsKinematic(bool value) {
    SetBodyType(value ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
}

// Box2D reports 0 for static and kinematic bodies, and the fallback without a body follows the
// same rule.
float Rigidbody2D::massValue() const {
    return _body ? _body->GetMass() : (bodyType == RigidbodyType2D::Dynamic ? mass : 0);
}

// ApplyBodySettings compares all the fields, so one of these setters also applies other public
// fields that were written directly since the last call.
#define STARLOCK_SETTER(Name, field, Type)                             \
    void Rigidbody2D::Name(Type v) {                                   \
        field = v;                                                     \
        if (_module && _body) _module->ApplyBodySettings(this, false); \
    }
STARLOCK_SETTER(SetMass, mass, float)
STARLOCK_SETTER(SetGravityScale, gravityScale, float)
STARLOCK_SETTER(SetDrag, drag, float)
STARLOCK_SETTER(SetAngularDrag, angularDrag, float)
STARLOCK_SETTER(SetConstraints, constraints, RigidbodyConstraints2D)
#undef STARLOCK_SETTER

void Rigidbody2D::SetSimulated(bool value) {
    simulated = value;
    if (_module && _body) {
        _module->ApplyBodySettings(this, false);
        // Switching off ends the colliders' current pairs after the body has been disabled;
        // switching on has none to end here.
        if (!value) {
            for (Collider2D* c : _colliders) _module->EndPairsOf(c);
            _module->Flush();
        }
    }
}

// Box2D also clears the velocities and pending forces of a body put to sleep this way, so waking
// it does not resume its motion.
void Rigidbody2D::Sleep() {
    if (_body) _body->SetAwake(false);
}
void Rigidbody2D::WakeUp() {
    if (_body) _body->SetAwake(true);
}
bool Rigidbody2D::IsSleeping() const {
    return _body ? !_body->IsAwake() : false;
}

}  // namespace engine
