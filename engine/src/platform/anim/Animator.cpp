/*
 * Plays sprite animations from a controller's graph of states. Each LateUpdate advances the time
 * in the current state, takes at most one transition and shows the matching frame on the object's
 * SpriteRenderer. Bind prepares what depends on the controller, namely the sprites, parameter
 * values and starting state; most entry points compare controller with _bound first, so a newly
 * assigned controller takes effect on its next use. Parameters of every type are floats in
 * _values, in the order of the controller's list. Setters only store a value, and LateUpdate acts
 * on it.
 */
#include "engine/Animator.hpp"

#include <cmath>

#include "engine/GameObject.hpp"
#include "engine/Log.hpp"
#include "engine/Registry.hpp"
#include "engine/Sprite.hpp"
#include "engine/SpriteRenderer.hpp"
#include "engine/Time.hpp"

namespace engine {
namespace {
// Separates on/off parameters from numeric ones; Lookup lets a read cross types only within one of
// these groups.
bool IsFlag(AnimatorParameterType t) {
    return t == AnimatorParameterType::Bool || t == AnimatorParameterType::Trigger;
}
}  // namespace

void RegisterAnimatorTypes(Registry& registry) {
    registry.Register<Animator>();
    // A loader that is already set is kept.
    if (!Assets::HasLoader<AnimatorController>())
        Assets::SetLoader<AnimatorController>(
            [](const std::string& path) { return AnimatorController::Load(path); });
}

// A controller bound before Awake keeps its current state and parameter values.
void Animator::Awake() {
    if (controller.get() != _bound.get()) Bind();
}

// Binds even when the controller is the same one, which restarts it with default parameter values.
void Animator::SetController(std::shared_ptr<AnimatorController> value) {
    controller.ptr = std::move(value);
    Bind();
}

// Everything is reset before the null check, so an empty controller leaves _state at -1, which
// LateUpdate and ShowFrame treat as nothing to play.
void Animator::Bind() {
    _bound = controller.ptr;
    _frameSprites.clear();
    _values.clear();
    _state = -1;
    _stateTime = 0;
    _frame = -1;
    if (!_bound) return;
    // Every state's frames are looked up now, while the scene loads, so that showing a state for
    // the first time in play (a jump, a death) loads and allocates nothing.
    _frameSprites.resize(_bound->states.size());
    for (size_t i = 0; i < _bound->states.size(); ++i) {
        auto& sprites = _frameSprites[i];
        sprites.reserve(_bound->states[i].frames.size());
        for (const std::string& f : _bound->states[i].frames) sprites.push_back(Asset<Sprite>::Load(f));
    }
    // The values must exist in the same order as the parameters, because transitions and Lookup
    // address both by one index.
    for (const auto& p : _bound->parameters) _values.push_back(p.defaultValue);
    if (!_bound->states.empty()) Enter(_bound->defaultState);
}

// The frame is forced because the new state may start at the frame number already shown but with
// another sprite. Entering the current state restarts it.
void Animator::Enter(int state) {
    _state = state;
    _stateTime = 0;
    ShowFrame(true);
}

void Animator::ShowFrame(bool force) {
    if (!_bound || _state < 0) return;
    const auto& st = _bound->states[_state];
    // A state without frames leaves the last sprite on the renderer and _frame unchanged.
    if (st.frames.empty()) return;
    const int count = static_cast<int>(st.frames.size());
    // The small addition keeps rounding from holding a frame back: a product of 2.99999 counts as
    // 3. With 4 frames at 10 fps, 0.5 seconds gives 5, which is frame 1 when looping and otherwise
    // the last one, 3.
    int frame = static_cast<int>(std::floor(_stateTime * st.fps + 1e-4f));
    frame = st.loop ? frame % count : std::min(frame, count - 1);
    if (frame < 0) frame = 0;
    if (frame == _frame && !force) return;
    _frame = frame;
    // The lookup repeats on later frame changes until a renderer is found. _frame is already
    // updated, so CurrentFramePath works without one.
    if (!_renderer) _renderer = GetComponent<SpriteRenderer>();
    if (SpriteRenderer* r = _renderer.Get()) {
        // Each state's frames are looked up once; showing a frame then copies into the renderer's
        // own asset without a lookup (or an allocation).
        if (_frameSprites.size() != _bound->states.size()) _frameSprites.assign(_bound->states.size(), {});
        auto& sprites = _frameSprites[static_cast<size_t>(_state)];
        if (sprites.size() != st.frames.size()) {
            sprites.clear();
            for (const std::string& f : st.frames) sprites.push_back(Asset<Sprite>::Load(f));
        }
        r->sprite = sprites[static_cast<size_t>(frame)];
    }
}

// All conditions must hold, so a transition without any passes. Equals and NotEqual compare
// exactly, with no tolerance.
bool Animator::ConditionsHold(const AnimatorController::Transition& t) const {
    for (const auto& c : t.conditions) {
        const float v = _values[c.parameter];
        bool holds = false;
        switch (c.mode) {
            case AnimatorConditionMode::If:
                holds = v != 0;
                break;
            case AnimatorConditionMode::IfNot:
                holds = v == 0;
                break;
            case AnimatorConditionMode::Greater:
                holds = v > c.threshold;
                break;
            case AnimatorConditionMode::Less:
                holds = v < c.threshold;
                break;
            case AnimatorConditionMode::Equals:
                holds = v == c.threshold;
                break;
            case AnimatorConditionMode::NotEqual:
                holds = v != c.threshold;
                break;
        }
        if (!holds) return false;
    }
    return true;
}

void Animator::LateUpdate() {
    if (controller.get() != _bound.get()) Bind();
    if (!_bound || _state < 0) return;
    // A negative speed counts as 0: the time stands still, but transitions are still tested.
    const float dt = Time::deltaTime * std::max(0.0f, speed);
    _stateTime += dt;
    const float length = _bound->states[_state].ClipLength();
    // Counts clip lengths and is not wrapped for loops: 0.75 seconds in a clip of 0.5 gives 1.5. A
    // clip without length counts as finished, so an exit time up to 1 passes.
    const float normalized = length > 0 ? _stateTime / length : 1.0f;
    // "Any" transitions first, then those of the current state; at most one per step.
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& t : _bound->transitions) {
            // A from of -1 marks an "any" transition. Within a pass the first match in the
            // controller's list wins, so list order is priority.
            if (pass == 0 ? t.from != -1 : t.from != _state) continue;
            // Without this test a condition that stays true would restart the state on every step.
            if (t.from == -1 && t.to == _state && !t.canTransitionToSelf) continue;
            if (t.hasExitTime && normalized + 1e-4f < t.exitTime) continue;
            if (!ConditionsHold(t)) continue;
            // Only the triggers of the transition taken are used up; others stay set for later
            // steps. Returning after Enter shows the new state's first frame and drops any time
            // left over.
            for (const auto& c : t.conditions)
                if (_bound->parameters[c.parameter].type == AnimatorParameterType::Trigger)
                    _values[c.parameter] = 0;
            Enter(t.to);
            return;
        }
    }
    ShowFrame(false);
}

// Returns the index into _values, or -1 after a warning. Each name warns once per Animator, even
// if it later fails for another reason.
int Animator::Lookup(const std::string& name, AnimatorParameterType type, bool reading,
                     const char* what) const {
    // The const getters come through here too, and they may be the first to meet a new controller,
    // hence the cast.
    if (controller.get() != _bound.get()) const_cast<Animator*>(this)->Bind();
    const int index = _bound ? _bound->FindParameter(name) : -1;
    std::string problem;
    if (index < 0) {
        problem = "does not exist";
    } else {
        const AnimatorParameterType actual = _bound->parameters[index].type;
        // Reading a trigger as a bool, or an int as a float, is fine; setting must match.
        const bool fits = actual == type || (reading && IsFlag(actual) && IsFlag(type)) ||
                          (reading && !IsFlag(actual) && !IsFlag(type));
        // So GetBool may read a trigger and GetFloat an int, while SetFloat on an int and GetFloat
        // on a bool are refused.
        if (fits) return index;
        problem = std::string("is a ") + ToString(actual) + ", not " + what;
    }
    if (_warned.insert(name).second) {
        const std::string owner = gameObject() ? gameObject()->name : std::string("?");
        Log::Warning("Animator on '" + owner + "': parameter '" + name + "' " + problem);
    }
    return -1;
}

void Animator::SetBool(const std::string& name, bool value) {
    int i = Lookup(name, AnimatorParameterType::Bool, false, "a bool");
    if (i >= 0) _values[i] = value ? 1.0f : 0.0f;
}
bool Animator::GetBool(const std::string& name) const {
    int i = Lookup(name, AnimatorParameterType::Bool, true, "a bool");
    return i >= 0 && _values[i] != 0;
}
// A float holds whole numbers exactly up to 16,777,216; larger ones may be rounded.
void Animator::SetInteger(const std::string& name, int value) {
    int i = Lookup(name, AnimatorParameterType::Int, false, "an int");
    if (i >= 0) _values[i] = static_cast<float>(value);
}
// Reading a float parameter cuts toward zero: 2.7 gives 2 and -2.7 gives -2.
int Animator::GetInteger(const std::string& name) const {
    int i = Lookup(name, AnimatorParameterType::Int, true, "an int");
    return i >= 0 ? static_cast<int>(_values[i]) : 0;
}
// Infinity and NaN are ignored without a warning, and the old value stays.
void Animator::SetFloat(const std::string& name, float value) {
    int i = Lookup(name, AnimatorParameterType::Float, false, "a float");
    if (i >= 0 && std::isfinite(value)) _values[i] = value;
}
float Animator::GetFloat(const std::string& name) const {
    int i = Lookup(name, AnimatorParameterType::Float, true, "a float");
    return i >= 0 ? _values[i] : 0.0f;
}
// Stays set until a transition that tests it is taken, ResetTrigger clears it or a bind restores
// the defaults.
void Animator::SetTrigger(const std::string& name) {
    int i = Lookup(name, AnimatorParameterType::Trigger, false, "a trigger");
    if (i >= 0) _values[i] = 1;
}
void Animator::ResetTrigger(const std::string& name) {
    int i = Lookup(name, AnimatorParameterType::Trigger, false, "a trigger");
    if (i >= 0) _values[i] = 0;
}
// Asks the controller directly instead of using Lookup, so a missing name logs nothing.
bool Animator::HasParameter(const std::string& name) const {
    if (controller.get() != _bound.get()) const_cast<Animator*>(this)->Bind();
    return _bound && _bound->FindParameter(name) >= 0;
}

std::string Animator::CurrentState() const {
    return _bound && _state >= 0 ? _bound->states[_state].name : std::string();
}

std::string Animator::CurrentFramePath() const {
    if (!_bound || _state < 0 || _frame < 0) return {};
    const auto& frames = _bound->states[_state].frames;
    // _frame can be left over from the previous state when the current one has fewer or no frames,
    // hence the bound.
    return _frame < static_cast<int>(frames.size()) ? frames[_frame] : std::string();
}

// Jumps at once without testing conditions or clearing triggers. The "state:" prefix keeps these
// warnings apart from those for a parameter of the same name.
void Animator::Play(const std::string& state) {
    if (controller.get() != _bound.get()) Bind();
    const int index = _bound ? _bound->FindState(state) : -1;
    if (index < 0) {
        if (_warned.insert("state:" + state).second)
            Log::Warning("Animator on '" + (gameObject() ? gameObject()->name : std::string("?")) +
                         "': no state '" + state + "'");
        return;
    }
    Enter(index);
}

}  // namespace engine
