/*
 * Creates tweens and hands out handles to them. A factory asks the current TweenModule for a
 * state, fills in the end value, duration and target, and binds two accessors: get, which reads
 * the start value, and set, which writes the current one. Nothing moves here; the module calls the
 * accessors when it steps the tween. Without a module, or with a null transform, the caller gets
 * an empty handle. The remaining functions pass queries and kills on to the module and report 0,
 * or false, when there is none.
 */
#include "engine/Tween.hpp"

#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/Registry.hpp"
#include "engine/Transform.hpp"
#include "tween/TweenModule.hpp"

namespace engine {
namespace {

// A plain tween of `dims` floats on `target`; null state when there is no module.
Tweener Make(Object* target, int dims, const float* end, float duration, TweenState*& s) {
    // Cleared before the early return because callers pass an uninitialised pointer and then test
    // it to see whether there is anything to bind.
    s = nullptr;
    TweenModule* module = TweenModule::Current();
    if (!module) return {};
    Tweener handle = module->NewTween(s);
    s->dims = dims;
    // Copied, since the callers' arrays are locals that are gone before the first step. dims may
    // be at most 4, the size of the value buffer in TweenModule::GotoTween.
    for (int i = 0; i < dims; ++i) s->end[i] = end[i];
    // Zero, negative, NaN and infinite durations all become 0, which GotoTween treats as a jump
    // straight to the end value once the delay is over.
    s->duration = duration > 0 && std::isfinite(duration) ? duration : 0;
    // Kept apart from the reference so that a tween that never had a target can be told from one
    // whose target is gone: TargetAlive lets the first go on and ends the second, and
    // SceneUnloading kills the first.
    s->hasTarget = target != nullptr;
    s->target = target;
    return handle;
}

bool CheckTransform(const Transform* t, const char* what) {
    if (t) return true;
    Log::Warning(std::string("Tween: ") + what + " of a null transform");
    return false;
}

// A tween of a transform, tied to it; SetTarget may tie it elsewhere, but it still stops with it.
Tweener MakeForTransform(Transform* t, int dims, const float* end, float duration, TweenState*& s) {
    // Make records t as the ordinary target, which is what Tween::Kill and IsTweening match
    // against. The separate transform reference below is tested by TargetAlive as well, whatever
    // the target is changed to.
    Tweener h = Make(t, dims, end, duration, s);
    if (s) {
        s->hasTransform = true;
        s->transform = t;
    }
    return h;
}

enum class Space { World, Local };

/// Reading and writing one vector of a transform (its position or its angles) in world or
/// local space.
struct Access {
    Vector3 (*get)(const Transform*);
    void (*set)(Transform*, Vector3);
};

// Lambdas without captures convert to plain function pointers, so an Access is just two pointers
// and BindVector can capture the one it needs.
Access Position(Space space) {
    if (space == Space::World)
        return {[](const Transform* t) { return t->position(); },
                [](Transform* t, Vector3 v) { t->SetPosition(v); }};
    return {[](const Transform* t) { return t->localPosition(); },
            [](Transform* t, Vector3 v) { t->SetLocalPosition(v); }};
}

Access Angles(Space space) {
    if (space == Space::World)
        return {[](const Transform* t) { return t->eulerAngles(); },
                [](Transform* t, Vector3 v) { t->SetEulerAngles(v); }};
    return {[](const Transform* t) { return t->localEulerAngles(); },
            [](Transform* t, Vector3 v) { t->SetLocalEulerAngles(v); }};
}

/// The tween drives all three components of the vector. Each accessor holds two pointers, which
/// std::function keeps without allocating.
void BindVector(TweenState* s, Transform* t, Access a) {
    // Runs when the tween first gets past its delay, not when it is created, so the motion starts
    // from wherever the transform is by then. StartValues calls it once; later loops reuse that
    // start.
    s->get = [t, get = a.get](float* v) {
        Vector3 p = get(t);
        v[0] = p.x, v[1] = p.y, v[2] = p.z;
    };
    s->set = [t, set = a.set](const float* v) { set(t, {v[0], v[1], v[2]}); };
}

/// One coordinate (0 = x, 1 = y) of the world or local position.
template <int Axis, bool World>
float GetAxis(const Transform* t) {
    // The axis and space are template arguments so that each combination is an ordinary function
    // whose address MoveAxis can store.
    const Vector3 p = World ? t->position() : t->localPosition();
    return Axis == 0 ? p.x : p.y;
}
template <int Axis, bool World>
void SetAxis(Transform* t, float value) {
    // Reads the whole vector afresh on each write and replaces one coordinate: (2, 5, 1) with x
    // set to 3 becomes (3, 5, 1). That lets an x tween and a y tween run on the same transform
    // without undoing each other.
    Vector3 p = World ? t->position() : t->localPosition();
    (Axis == 0 ? p.x : p.y) = value;
    if (World)
        t->SetPosition(p);
    else
        t->SetLocalPosition(p);
}

Tweener MoveTween(Transform* t, Vector3 to, float duration, Space space) {
    if (!CheckTransform(t, "move")) return {};
    TweenState* s;
    const float end[3] = {to.x, to.y, to.z};
    Tweener h = MakeForTransform(t, 3, end, duration, s);
    if (s) BindVector(s, t, Position(space));
    return h;
}

Tweener MoveAxis(Transform* t, float to, float duration, Space space, int axis) {
    if (!CheckTransform(t, "move")) return {};
    TweenState* s;
    Tweener h = MakeForTransform(t, 1, &to, duration, s);
    if (!s) return h;
    const bool world = space == Space::World;
    // The choice among the four instantiations is made once here, so a step makes one indirect
    // call instead of testing axis and space again. Any axis other than 0 means y.
    float (*get)(const Transform*) = axis == 0 ? (world ? &GetAxis<0, true> : &GetAxis<0, false>)
                                               : (world ? &GetAxis<1, true> : &GetAxis<1, false>);
    void (*set)(Transform*, float) = axis == 0 ? (world ? &SetAxis<0, true> : &SetAxis<0, false>)
                                               : (world ? &SetAxis<1, true> : &SetAxis<1, false>);
    s->get = [t, get](float* v) { v[0] = get(t); };
    s->set = [t, set](const float* v) { set(t, v[0]); };
    return h;
}

Tweener RotateTween(Transform* t, Vector3 to, float duration, RotateMode mode, Space space) {
    if (!CheckTransform(t, "rotation")) return {};
    TweenState* s;
    const float end[3] = {to.x, to.y, to.z};
    Tweener h = MakeForTransform(t, 3, end, duration, s);
    if (!s) return h;
    // Plain interpolates the numbers as given, so 350 to 10 turns back through 340 degrees. Fast
    // makes StartValues aim at the start plus Mathf::DeltaAngle(start, end) for each component,
    // unless the tween is relative, which is checked first.
    s->rotation = mode == RotateMode::Fast ? TweenState::Rotation::Fast : TweenState::Rotation::Plain;
    BindVector(s, t, Angles(space));
    return h;
}

}  // namespace

Tweener Tween::Move(Transform* target, Vector3 to, float duration) {
    return MoveTween(target, to, duration, Space::World);
}
Tweener Tween::MoveLocal(Transform* target, Vector3 to, float duration) {
    return MoveTween(target, to, duration, Space::Local);
}
Tweener Tween::MoveX(Transform* target, float to, float duration) {
    return MoveAxis(target, to, duration, Space::World, 0);
}
Tweener Tween::MoveY(Transform* target, float to, float duration) {
    return MoveAxis(target, to, duration, Space::World, 1);
}
Tweener Tween::MoveLocalX(Transform* target, float to, float duration) {
    return MoveAxis(target, to, duration, Space::Local, 0);
}
Tweener Tween::MoveLocalY(Transform* target, float to, float duration) {
    return MoveAxis(target, to, duration, Space::Local, 1);
}
Tweener Tween::Rotate(Transform* target, Vector3 to, float duration, RotateMode mode) {
    return RotateTween(target, to, duration, mode, Space::World);
}
Tweener Tween::RotateLocal(Transform* target, Vector3 to, float duration, RotateMode mode) {
    return RotateTween(target, to, duration, mode, Space::Local);
}

Tweener Tween::Scale(Transform* target, Vector3 to, float duration) {
    // Checked before a state is taken, so a null transform leaves no half-built tween in the
    // module.
    if (!CheckTransform(target, "scale")) return {};
    TweenState* s;
    const float end[3] = {to.x, to.y, to.z};
    Tweener h = MakeForTransform(target, 3, end, duration, s);
    if (!s) return h;
    s->get = [target](float* v) {
        Vector3 p = target->localScale();
        v[0] = p.x, v[1] = p.y, v[2] = p.z;
    };
    s->set = [target](const float* v) { target->SetLocalScale({v[0], v[1], v[2]}); };
    return h;
}
Tweener Tween::Scale(Transform* target, float to, float duration) {
    // Sets z as well as x and y; the null check happens in the other overload.
    return Scale(target, Vector3{to, to, to}, duration);
}

// A null target is allowed: the tween then cannot be found by Tween::Kill and ends when the scene
// unloads, unless a target is set later.
Tweener Tween::To(Object* target, std::function<float()> getter, std::function<void(float)> setter, float to,
                  float duration) {
    TweenState* s;
    Tweener h = Make(target, 1, &to, duration, s);
    if (!s) return h;
    if (getter) {
        // The caller's function is stored in the state and the accessor captures just s. That
        // pointer stays good while the module's slot list grows, because each state is allocated
        // on its own. With an empty getter, get stays unset and StartValues leaves the start
        // values as they are.
        s->getFloat = std::move(getter);
        s->get = [s](float* v) { v[0] = s->getFloat(); };
    }
    if (setter) {
        s->setFloat = std::move(setter);
        s->set = [s](const float* v) { s->setFloat(v[0]); };
    }
    return h;
}

Tweener Tween::To(Object* target, std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                  Vector3 to, float duration) {
    TweenState* s;
    const float end[3] = {to.x, to.y, to.z};
    Tweener h = Make(target, 3, end, duration, s);
    if (!s) return h;
    if (getter) {
        s->getVector = std::move(getter);
        s->get = [s](float* v) {
            Vector3 p = s->getVector();
            v[0] = p.x, v[1] = p.y, v[2] = p.z;
        };
    }
    if (setter) {
        // Without a setter the tween still runs its time and its callbacks but writes nothing.
        s->setVector = std::move(setter);
        s->set = [s](const float* v) { s->setVector({v[0], v[1], v[2]}); };
    }
    return h;
}

Tweener Tween::To(Object* target, std::function<Color()> getter, std::function<void(Color)> setter, Color to,
                  float duration) {
    TweenState* s;
    // Four components, the most a tween can carry. They are not clamped, so a back or elastic ease
    // can hand the setter channels beyond the two end colours.
    const float end[4] = {to.r, to.g, to.b, to.a};
    Tweener h = Make(target, 4, end, duration, s);
    if (!s) return h;
    if (getter) {
        s->getColor = std::move(getter);
        s->get = [s](float* v) {
            Color c = s->getColor();
            v[0] = c.r, v[1] = c.g, v[2] = c.b, v[3] = c.a;
        };
    }
    if (setter) {
        s->setColor = std::move(setter);
        s->set = [s](const float* v) { s->setColor(Color{v[0], v[1], v[2], v[3]}); };
    }
    return h;
}

// The new sequence has no target, so SceneUnloading ends it unless one is set. With no module the
// result is an empty handle, on which the building calls do nothing.
Sequence Tween::NewSequence() {
    TweenModule* module = TweenModule::Current();
    return module ? module->NewSequence() : Sequence{};
}

// Counts the tweens it ended. A target that is a game object also matches tweens on its
// components; null matches nothing. Tweens nested in a sequence are passed over, as they end with
// it. With complete, each one first jumps to its end value and runs its OnComplete. Current(false)
// keeps quiet about a missing module, since there is then nothing to kill.
int Tween::Kill(Object* target, bool complete) {
    TweenModule* module = TweenModule::Current(false);
    return module ? module->KillTarget(target, complete) : 0;
}
int Tween::KillAll(bool complete) {
    TweenModule* module = TweenModule::Current(false);
    return module ? module->KillAll(complete) : 0;
}
bool Tween::IsTweening(Object* target) {
    TweenModule* module = TweenModule::Current(false);
    return module && module->IsTweening(target);
}
// A sequence counts as one however many tweens it holds, and paused tweens count too.
int Tween::ActiveCount() {
    TweenModule* module = TweenModule::Current(false);
    return module ? module->ActiveCount() : 0;
}

void RegisterTweenTypes(Registry&) {
    // Tweens are started by behaviours in code, never stored in scenes, so there is no
    // component type to register. The animator registers in RegisterAnimatorTypes.
}

void AddTweenModule(Engine& engine) {
    // The check makes repeated calls harmless: a second module would not share the tweens of the
    // first.
    if (!engine.GetModule<TweenModule>()) engine.AddModule<TweenModule>();
}

}  // namespace engine
