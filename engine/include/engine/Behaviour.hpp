#pragma once
/// A component with an enabled flag that the engine calls through the lifecycle hooks.
///
/// Order of one frame (see docs/engine.md):
///  1. Start of every behaviour that became active and enabled since the last frame.
///  2. Fixed steps, as many as accumulated game time requires: FixedUpdate of every behaviour,
///     the physics step, then contact and trigger callbacks.
///  3. Update, 4. timed sequences resume, 5. LateUpdate, 6. drawing, 7. end-of-frame destruction,
///     scene changes and the preference flush.
///
/// Awake runs once when the behaviour's object is first active (at creation for active objects).
/// OnEnable runs each time it becomes active and enabled, OnDisable each time it stops being so.
/// OnDestroy runs when it is freed, if it ever woke. Creating, enabling, disabling or destroying
/// objects from any hook is safe.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/Component.hpp"
#include "engine/Coroutine.hpp"

namespace engine {

class Collider2D;
struct Collision2D;

class Behaviour : public Component {
public:
    Behaviour() : Component(BehaviourTag{}) {}
    /// `c` as a behaviour, or null when it is another kind of component (no cast).
    static Behaviour* From(Component* c) {
        return c && c->IsBehaviour() ? static_cast<Behaviour*>(c) : nullptr;
    }
    static const Behaviour* From(const Component* c) {
        return c && c->IsBehaviour() ? static_cast<const Behaviour*>(c) : nullptr;
    }

    bool enabled() const { return _enabled; }
    void SetEnabled(bool value);
    /// Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    /// Per-frame hooks. A behaviour that does not override one is called through it once; the
    /// engine then leaves it out of that phase (calling the base version from an override does
    /// the same, so overrides never do).
    virtual void FixedUpdate() { _hooks &= ~kFixedUpdateHook; }
    virtual void Update() { _hooks &= ~kUpdateHook; }
    virtual void LateUpdate() { _hooks &= ~kLateUpdateHook; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    /// Solid contacts. Sent after the physics step, never from inside the solver. Like the
    /// per-frame hooks, one that is not overridden is called once, then no more.
    virtual void OnCollisionEnter2D(const Collision2D& collision) { _contactHooks &= ~kCollisionEnterHook; }
    virtual void OnCollisionStay2D(const Collision2D& collision) { _contactHooks &= ~kCollisionStayHook; }
    virtual void OnCollisionExit2D(const Collision2D& collision) { _contactHooks &= ~kCollisionExitHook; }
    /// Trigger contacts, with the other party's collider.
    virtual void OnTriggerEnter2D(Collider2D* other) { _contactHooks &= ~kTriggerEnterHook; }
    virtual void OnTriggerStay2D(Collider2D* other) { _contactHooks &= ~kTriggerStayHook; }
    virtual void OnTriggerExit2D(Collider2D* other) { _contactHooks &= ~kTriggerExitHook; }

    /// Starts a timed sequence owned by this behaviour. It runs at once up to its first wait.
    /// It stops when this behaviour's object is deactivated or destroyed (not when only the
    /// behaviour is disabled). The name lets StopCoroutine(name) find it.
    CoroutineHandle StartCoroutine(Coroutine routine, std::string name = {});
    /// Stops one sequence. Stopping one that has finished does nothing.
    void StopCoroutine(CoroutineHandle handle);
    /// Stops every running sequence of this behaviour started under `name`.
    void StopCoroutine(const std::string& name);
    void StopAllCoroutines();
    /// How many sequences of this behaviour are running.
    int RunningCoroutineCount() const;

    /// Calls `fn` after `seconds` of game time, as a sequence named `name`.
    CoroutineHandle Invoke(std::function<void()> fn, float seconds, std::string name = {});

protected:
    /// What a physics component is to the physics module, known without a cast. Bodies, colliders
    /// and joints are never told of contacts (a game behaviour beside them is).
    enum class PhysicsPart : unsigned char { None, Body, Collider, Joint };
    explicit Behaviour(PhysicsPart part) : Component(BehaviourTag{}), _physicsPart(part) {
        if (part != PhysicsPart::None) _contactHooks = 0;
    }

private:
    friend class World;
    friend class GameObject;
    friend class PhysicsModule;
    PhysicsPart _physicsPart = PhysicsPart::None;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _startQueued = false;
    bool _onEnableCalled = false;       // between OnEnable and OnDisable
    int _activeIndex = -1;              // slot in the world's update list
    int _phaseIndex[3] = {-1, -1, -1};  // slot in the world's FixedUpdate/Update/LateUpdate lists
    int _liveRoutines = 0;              // sequences it owns that have not stopped
    static constexpr unsigned char kFixedUpdateHook = 1, kUpdateHook = 2, kLateUpdateHook = 4;
    unsigned char _hooks = kFixedUpdateHook | kUpdateHook | kLateUpdateHook;  // phases it still wants
    static constexpr unsigned char kCollisionEnterHook = 1, kCollisionStayHook = 2, kCollisionExitHook = 4,
                                   kTriggerEnterHook = 8, kTriggerStayHook = 16, kTriggerExitHook = 32;
    unsigned char _contactHooks = 63;  // contact callbacks it may still override
};

}  // namespace engine
