#pragma once
/// The physics module: owns the Box2D world, keeps the engine components and Box2D in step,
/// collects contacts during the step and hands them out afterwards. Internal to engine/src.

#include <box2d/box2d.h>

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Engine.hpp"
#include "engine/Physics2D.hpp"
#include "engine/Transform.hpp"

namespace engine {

class PhysicsModule final : public EngineModule,
                            public b2ContactListener,
                            public b2ContactFilter,
                            public TransformWatcher {
public:
    PhysicsModule();
    ~PhysicsModule() override;

    /// The module of the current engine (the most recently made live one), or null.
    static PhysicsModule* Current();

    void FixedStep() override;
    /// One step of `dt` seconds: sync, Box2D step, write back, callbacks.
    void Step(float dt);

    /// Length of the last step (s); joints' reaction forces are per that step.
    float lastStepSeconds() const { return _lastStep; }
    b2World& world() { return _world; }
    b2Body* ground() { return _ground; }

    // ---- Components ----
    void AddBody(Rigidbody2D* rb);
    void RemoveBody(Rigidbody2D* rb);
    void ApplyBodySettings(Rigidbody2D* rb, bool force);
    void ApplyMass(Rigidbody2D* rb);
    void AddCollider(Collider2D* c);
    void RemoveCollider(Collider2D* c);
    /// Destroys and makes again the fixtures of a collider (geometry, attachment, flags).
    void RebuildCollider(Collider2D* c, bool endContactsNow);
    void AddJoint(Joint2D* j);
    void RemoveJoint(Joint2D* j);
    void BuildJoint(Joint2D* j);
    void DestroyJoint(Joint2D* j);
    void BuildPendingJoints();

    /// Sends pending callbacks now unless callbacks are already being sent.
    void Flush();
    /// Exit callbacks for every ended contact of `c` (its fixtures are already gone).
    void EndPairsOf(Collider2D* c);
    bool IsTouching(const Collider2D* a, const Collider2D* b) const;

    // ---- Layers and ignore pairs ----
    bool LayersCollide(int a, int b) const { return (_matrix[a & 31] >> (b & 31)) & 1u; }
    void SetLayersCollide(int a, int b, bool collide);
    void SetIgnorePair(Collider2D* a, Collider2D* b, bool ignore);
    bool IsIgnoredPair(const Collider2D* a, const Collider2D* b) const;
    void RefilterCollider(Collider2D* c);
    void RefilterAll();

    // ---- Box2D callbacks (record only) ----
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

    // ---- What game code touched since the last step ----
    /// A watched transform moved (or its object's layer changed): its body is synced next step.
    void TransformTouched(Transform* t) override { _touched.push_back(t); }
    /// The body is synced before the next step even if it sleeps (a move request, say).
    void TouchBody(Rigidbody2D* rb);

    // ---- Drawing ----
    /// Puts the transform of every interpolated body at its drawn pose: blended between the
    /// poses before and after the last step by Time::fixedStepFraction. A body that game code
    /// moved since the last step is drawn where it is. RestorePhysicsPoses puts every value back
    /// bit for bit; nothing but drawing may run in between.
    void ApplyDrawnPoses();
    void RestorePhysicsPoses();

    // ---- Queries ----
    RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance, LayerMask mask,
                         std::vector<RaycastHit2D>* all);
    void Overlap(const b2Shape& shape, const b2Transform& xf, LayerMask mask, std::vector<Collider2D*>& out,
                 bool firstOnly);
    void DebugDraw(const std::function<void(const DebugShape&)>& fn);

    Vector2 gravity() const {
        b2Vec2 g = _world.GetGravity();
        return {g.x, g.y};
    }
    void SetGravity(Vector2 g) { _world.SetGravity({g.x, g.y}); }

    static Collider2D* ColliderOf(const b2Fixture* f) {
        return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
    }
    static std::string Describe(const Component* c);

private:
    enum class EventType : std::uint8_t {
        CollisionEnter,
        CollisionStay,
        CollisionExit,
        TriggerEnter,
        TriggerStay,
        TriggerExit
    };
    struct Pair {
        std::uint64_t key = 0;
        Collider2D* a = nullptr;  // a has the lower slot index
        Collider2D* b = nullptr;
        int touching = 0;
        bool entered = false;  // Enter sent (or queued)
        bool trigger = false;
        unsigned char maskA = 63, maskB = 63;  // each side's ListenMask, as of listenedAt
        b2Contact* contact = nullptr;          // the one touching contact, when there is exactly one
        std::uint64_t listenedAt = 0;          // the listener stamp the masks were taken at
        Vector2 impactVelocity;                // b's minus a's, when it began
        /// Either side has a behaviour that may want Stay (as of listenedAt).
        bool Listened() const {
            return ((maskA | maskB) & (1u << static_cast<unsigned>(trigger ? EventType::TriggerStay
                                                                           : EventType::CollisionStay))) != 0;
        }
    };
    struct Event {
        EventType type;
        Ref<Collider2D> a, b;
        Ref<Rigidbody2D> bodyA, bodyB;  // taken when the event was made (exits outlive bodies)
        Vector2 impactVelocity;
        // What the pair knew when the event was made, good while nothing has changed since: its
        // one touching contact (while no touching contact has ended) and each side's listener
        // mask (while no component has been added or removed).
        b2Contact* contact = nullptr;
        std::uint64_t contactEnds = 0;
        std::uint64_t components = 0;  // 0: no masks
        unsigned char maskA = 63, maskB = 63;
    };
    /// One body, in the order the step visits them. A dynamic body that sleeps and that nothing
    /// touched is passed over on what this entry holds, without reading its components.
    struct BodyEntry {
        b2Body* body = nullptr;
        Rigidbody2D* rb = nullptr;
        bool checked = true;       // synced before this step (awake, touched, or not dynamic)
        bool touched = true;       // game code touched it since the last step
        bool interpolate = false;  // drawn between steps (as of the last sync)
        bool still = false;        // asleep since its last recorded step poses, which now agree
        bool nested = false;       // has a body up the hierarchy
        int depth = 0;             // hierarchy depth
        b2Vec2 savedVelocity;      // MovePosition
        float savedAngular = 0;
    };

    static std::uint64_t KeyOf(const Collider2D* a, const Collider2D* b);
    Pair* FindPair(std::uint64_t key);
    void ErasePair(size_t index);
    void QueueEvent(EventType type, Collider2D* a, Collider2D* b, Vector2 impact, const Pair* pair = nullptr);
    void Deliver(const Event& e);
    void DeliverSide(const Event& e, bool sideA);
    /// The contact callbacks (Behaviour contact hook bits) that behaviours on the collider's object
    /// and its body's object may override; cached until components or those answers change.
    unsigned ListenMask(Collider2D* c);
    std::uint64_t ListenStamp() const;
    void PreStep(float dt);
    static float AngleOfPose(Rigidbody2D* rb, const Quaternion& q);
    void SyncBody(BodyEntry& e, float dt);
    void UpdateNesting();
    void Watch(Transform* t);
    void Unwatch(Transform* t);
    /// Records which body (its slot in _bodies, or -1) the collider's shapes are on.
    void SetOwner(Collider2D* c);
    void PostStep();
    void WriteBack(BodyEntry& e);
    void RecordStepPoses(bool after);
    void CollectContacts(Collider2D* ours, Collider2D* other, b2Contact* known,
                         std::vector<ContactPoint2D>& out);
    void LoadMatrix();

    b2World _world;
    b2Body* _ground = nullptr;
    PhysicsModule* _previous = nullptr;

    std::vector<BodyEntry> _bodies;
    std::vector<Collider2D*> _colliders;
    std::vector<int> _colliderOwner;           // per collider slot: its body's slot in _bodies, or -1
    std::vector<Collider2D*> _checkColliders;  // scratch: the colliders synced this step
    std::vector<unsigned char> _bodyChecked;   // scratch: per body slot, synced this step
    std::vector<Transform*> _touched;          // watched transforms touched since the last step
    size_t _interpolated = 0;                  // bodies drawn between steps, as of the last sync
    // When nesting was last worked out: hierarchy stamp and body-set changes.
    std::uint64_t _nestingHierarchy = 0, _nestingBodies = 0, _bodySetChanges = 1;
    std::vector<Joint2D*> _joints;
    std::vector<size_t> _nested;  // scratch: bodies with a body ancestor

    std::vector<Pair> _pairs;
    /// Pair key -> index in _pairs: open addressing in two reused arrays (linear probing,
    /// backward-shift deletion), so pairs that begin and end allocate nothing once it has grown.
    class PairIndex {
    public:
        /// Made with room for a level's pairs, so that the first contact allocates nothing.
        PairIndex() { Grow(); }
        const size_t* Find(std::uint64_t key) const;
        void Set(std::uint64_t key, size_t value);
        void Erase(std::uint64_t key);

    private:
        size_t Slot(std::uint64_t key) const {
            return (key * 0x9E3779B97F4A7C15ull >> 17) & (_keys.size() - 1);
        }
        void Grow();
        std::vector<std::uint64_t> _keys;  // 0 = empty (two colliders never share a slot index)
        std::vector<size_t> _values;
        size_t _count = 0;
    };
    PairIndex _pairIndex;

    /// What a collider rebuild works in, kept between rebuilds.
    struct ShapeScratch {
        std::vector<Collider2D::ShapeSpec> specs;
        std::vector<b2Fixture*> made;
        std::vector<b2PolygonShape> polys;
        std::vector<b2CircleShape> circles;
        std::vector<b2EdgeShape> edges;
        std::vector<b2Vec2> chain;
    };
    struct ScratchLease : ShapeScratch {
        explicit ScratchLease(PhysicsModule& m);
        ~ScratchLease();
        PhysicsModule& module;
        bool lent;
    };
    ShapeScratch _shapeScratch;
    std::string _message;                // texts told while stepping are put together here (its room is kept)
    std::vector<Collider2D*> _removing;  // RemoveBody's list of the body's colliders
    bool _removingLent = false;
    bool _scratchLent = false;
    std::vector<Event> _events;
    bool _dispatching = false;
    Collision2D _scratch;  // reused for every collision callback

    std::array<std::uint32_t, 32> _matrix{};
    std::vector<std::uint64_t> _ignored;  // sorted keys of ignored collider pairs
    bool _stepping = false;
    float _lastStep = 0.02f;
    // Moves on when a collider is rebuilt (its body may be another) or a behaviour turns out not to
    // override a contact callback; with the world's component stamp it says when a cached
    // listener answer is stale.
    std::uint64_t _listenEpoch = 0;
    std::uint64_t _contactEnds = 0;  // touching contacts ended so far (a cached contact may be gone)
    // Pairs made, ended, erased or touched by a contact so far; with the listener stamp it tells
    // that a step's pair walk would find what the last one found: every pair going on with
    // nobody listening (a pile at rest), which is then not walked again.
    std::uint64_t _pairChanges = 0;
    std::uint64_t _quietPairChanges = 0, _quietListenStamp = 0;
    bool _pairsQuiet = false;

    struct SavedPose {
        Transform* transform;
        Vector3 localPosition;
        Quaternion localRotation;
    };
    std::vector<SavedPose> _savedPoses;  // while drawn poses are applied
    std::vector<size_t> _drawOrder;      // scratch: interpolated bodies, parents first
};

}  // namespace engine
