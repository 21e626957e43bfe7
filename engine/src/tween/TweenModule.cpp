#include "tween/TweenModule.hpp"

#include <algorithm>
#include <cmath>

#include "engine/Component.hpp"
#include "engine/GameObject.hpp"
#include "engine/Log.hpp"
#include "engine/Time.hpp"

namespace engine {
namespace {
// Handle ids are unique for the whole process, so a handle kept from an earlier engine (a test,
// a previous run) can never name a tween of the current one.
std::uint64_t g_nextId = 1;
}  // namespace

TweenModule* TweenModule::Current(bool warn) {
    Engine* engine = Engine::Current();
    TweenModule* module = engine ? engine->GetModule<TweenModule>() : nullptr;
    static bool warned = false;
    if (!module && warn && !warned) {
        warned = true;
        Log::Warning("Tween: the engine has no tween module (AddTweenModule); tweens do nothing");
    }
    return module;
}

TweenModule::TweenModule() {
    constexpr std::uint32_t kReady = 64;
    _slots.reserve(kReady);
    _free.reserve(kReady);
    _order.reserve(kReady);
    for (std::uint32_t i = 0; i < kReady; ++i) {
        _slots.push_back(std::make_unique<TweenState>());
        _slots.back()->items.reserve(8);
    }
    for (std::uint32_t i = kReady; i-- > 0;) _free.push_back(i);  // slot 0 is handed out first
}

TweenState* TweenModule::Resolve(const Tweener& handle) {
    if (handle._id == 0) return nullptr;
    TweenModule* module = Current(false);
    return module ? module->Find(handle._slot, handle._id) : nullptr;
}

TweenState* TweenModule::Find(std::uint32_t slot, std::uint64_t id) {
    // Id 0 names nothing: free slots carry it, and an empty handle must never reach one (killing
    // it would kill the next tween made there).
    if (id == 0 || slot >= _slots.size()) return nullptr;
    TweenState* s = _slots[slot].get();
    return s->id == id && !s->killed ? s : nullptr;
}

Tweener TweenModule::NewTween(TweenState*& state) {
    std::uint32_t slot;
    if (!_free.empty()) {
        slot = _free.back();
        _free.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(_slots.size());
        _slots.push_back(std::make_unique<TweenState>());
    }
    state = _slots[slot].get();
    state->id = g_nextId++;
    _order.push_back(slot);
    return Tweener(slot, state->id);
}

Sequence TweenModule::NewSequence() {
    TweenState* s = nullptr;
    Tweener t = NewTween(s);
    s->isSequence = true;
    s->ease = Ease::Linear;
    return Sequence(t._slot, t._id);
}

TweenState* TweenModule::Adopt(TweenState& sequence, const Tweener& child) {
    TweenState* c = Resolve(child);
    if (!c) return nullptr;  // an ended or empty handle adds nothing
    if (c == &sequence || c->inSequence) {
        Log::Warning("Tween: a tween can be in one sequence only, once");
        return nullptr;
    }
    if (c->started || c->position > 0) {
        Log::Warning("Tween: only a tween that has not run yet can be put into a sequence");
        return nullptr;
    }
    if (c->Forever()) {
        Log::Warning("Tween: a tween that loops forever cannot be put into a sequence; it plays once");
        c->loops = 1;
    }
    c->inSequence = true;
    return c;
}

namespace {
bool Alive(const Ref<Object>& ref) {
    Object* o = ref.Get();
    if (!o) return false;
    if (auto* c = dynamic_cast<Component*>(o)) return !c->IsDestroying();
    if (auto* go = dynamic_cast<GameObject*>(o)) return !go->IsDestroying();
    return true;
}
}  // namespace

bool TweenModule::TargetAlive(const TweenState& s) {
    return (!s.hasTransform || Alive(s.transform)) && (!s.hasTarget || Alive(s.target));
}

void TweenModule::Update() {
    const size_t count = _order.size();  // tweens made during the step start next frame
    for (size_t i = 0; i < count; ++i) {
        TweenState& s = *_slots[_order[i]];
        if (s.killed || s.inSequence) continue;
        if (!TargetAlive(s)) {
            s.killed = true;
            continue;
        }
        if (s.paused) continue;
        Step(s, s.realTime ? Time::unscaledDeltaTime : Time::deltaTime);
    }
    // Drop what ended; free slots only now, so no slot changes hands during the step.
    size_t kept = 0;
    for (size_t i = 0; i < _order.size(); ++i) {
        std::uint32_t slot = _order[i];
        TweenState& s = *_slots[slot];
        // A nested tween leaves the list here; one freed already with its sequence (made
        // after it and killed before its first step) must not be freed or kept a second time.
        if (s.inSequence || s.id == 0) continue;
        if (s.killed) {
            Free(slot);
            continue;
        }
        _order[kept++] = slot;
    }
    _order.resize(kept);
}

void TweenModule::SceneUnloading() {
    for (std::uint32_t slot : _order) {
        TweenState& s = *_slots[slot];
        if (!s.inSequence && !s.hasTarget) s.killed = true;
    }
}

void TweenModule::Step(TweenState& s, double dt) {
    double next = s.position + dt;
    bool finished = !s.Forever() && next >= s.Total() - kEpsilon;
    if (finished) next = s.Total();
    Goto(s, next);
    if (s.killed || !finished) return;
    s.killed = true;
    if (s.onComplete) s.onComplete();
}

void TweenModule::Goto(TweenState& s, double position) {
    if (s.isSequence)
        GotoSequence(s, position);
    else
        GotoTween(s, position);
}

namespace {
// Which run a timeline position falls in and how far into it, clamped to the last run's end.
void Locate(const TweenState& s, double t, int& run, double& local) {
    const double length = s.RunLength();
    if (length <= 0) {
        run = s.Forever() ? 0 : s.loops - 1;
        local = 0;
        return;
    }
    run = static_cast<int>(std::floor((t + TweenModule::kEpsilon) / length));
    local = t - run * length;
    if (local < 0) local = 0;
    if (!s.Forever() && run >= s.loops) {
        run = s.loops - 1;
        local = length;
    }
}
}  // namespace

void TweenModule::StartValues(TweenState& s) {
    s.started = true;
    if (s.get) s.get(s.from);
    for (int i = 0; i < s.dims; ++i) {
        if (s.relative)
            s.to[i] = s.from[i] + s.end[i];
        else if (s.rotation == TweenState::Rotation::Fast)
            s.to[i] = s.from[i] + Mathf::DeltaAngle(s.from[i], s.end[i]);
        else
            s.to[i] = s.end[i];
    }
}

void TweenModule::GotoTween(TweenState& s, double position) {
    s.position = position;
    const double t = position - s.delay;
    if (t < -kEpsilon) return;
    if (!s.started) StartValues(s);
    int run;
    double local;
    Locate(s, std::max(t, 0.0), run, local);
    const double fraction = s.duration > 0 ? std::clamp(local / s.duration, 0.0, 1.0) : 1.0;
    s.completedLoops = run;
    if (!s.Forever() && position >= s.Total() - kEpsilon) s.completedLoops = s.loops;
    const bool backward = s.loopType == LoopType::Yoyo && (run % 2) == 1;
    const float eased = Evaluate(s.ease, static_cast<float>(backward ? 1 - fraction : fraction));
    const float loopsDone = s.loopType == LoopType::Incremental ? static_cast<float>(run) : 0.0f;
    float value[4];
    for (int i = 0; i < s.dims; ++i) {
        const float change = s.to[i] - s.from[i];
        // The ends are written exactly, not as from + (to - from), so tweens land on the value given.
        if (loopsDone == 0 && eased == 1)
            value[i] = s.to[i];
        else if (loopsDone == 0 && eased == 0)
            value[i] = s.from[i];
        else
            value[i] = s.from[i] + change * loopsDone + change * eased;
    }
    if (s.set) s.set(value);
    if (s.onUpdate) s.onUpdate();
}

void TweenModule::GotoSequence(TweenState& s, double position) {
    s.position = position;
    const double t = position - s.delay;
    if (t < -kEpsilon) return;
    s.started = true;
    int run;
    double local;
    Locate(s, std::max(t, 0.0), run, local);
    const double length = s.length;
    auto runIsBackward = [&](int r) { return s.loopType == LoopType::Yoyo && (r % 2) == 1; };
    if (run > s.run) {
        // Finish the run we were in (its last items and callbacks), then start the new one.
        bool back = runIsBackward(s.run);
        RunPass(s, back ? 0 : length, !back);
        if (s.killed) return;
        for (auto& item : s.items) item.fired = false;
        s.run = run;
    }
    s.completedLoops = run;
    if (!s.Forever() && position >= s.Total() - kEpsilon) s.completedLoops = s.loops;
    const bool backward = runIsBackward(run);
    double at = backward ? length - local : local;
    if (length > 0 && s.ease != Ease::Linear) at = length * Evaluate(s.ease, static_cast<float>(at / length));
    RunPass(s, at, !backward);
    if (!s.killed && s.onUpdate) s.onUpdate();
}

void TweenModule::RunPass(TweenState& s, double at, bool forward) {
    // Items in start order; an item that has not begun writes nothing, so the value of a shared
    // target is the one of the latest item that has begun. Indexing, not iterators: a callback
    // may add items to this very sequence.
    for (size_t i = 0; i < s.items.size(); ++i) {
        if (at + kEpsilon < s.items[i].at) continue;
        if (s.items[i].id == 0) {
            if (!forward || s.items[i].fired) continue;
            s.items[i].fired = true;
            std::function<void()> callback = s.items[i].callback;  // the item may move
            if (callback) callback();
            if (s.killed) return;
            continue;
        }
        TweenState* c = Find(s.items[i].slot, s.items[i].id);
        if (!c) continue;
        if (!TargetAlive(*c)) {
            c->killed = true;
            continue;
        }
        const double childTotal = c->Total();
        const double childAt = std::clamp(at - s.items[i].at, 0.0, childTotal);
        Goto(*c, childAt);
        if (s.killed) return;
        if (forward && !s.items[i].fired && childAt >= childTotal - kEpsilon) {
            s.items[i].fired = true;
            if (c->onComplete) {
                std::function<void()> callback = c->onComplete;
                callback();
                if (s.killed) return;
            }
        }
    }
}

void TweenModule::Kill(TweenState& s, bool complete) {
    if (s.killed) return;
    if (complete) {
        double end = s.Forever() ? s.delay + s.RunLength() * (s.completedLoops + 1) : s.Total();
        Goto(s, end);
        if (s.killed) return;
    }
    s.killed = true;
    if (complete && s.onComplete) {
        std::function<void()> callback = s.onComplete;
        callback();
    }
}

bool TweenModule::Matches(const TweenState& s, Object* target) const {
    if (!s.hasTarget || !target) return false;
    Object* o = s.target.Get();
    if (!o) return false;
    if (o == target) return true;
    auto* go = dynamic_cast<GameObject*>(target);
    auto* c = dynamic_cast<Component*>(o);
    return go && c && c->gameObject() == go;
}

int TweenModule::KillTarget(Object* target, bool complete) {
    int killed = 0;
    // Tweens that OnComplete makes meanwhile are new and go on; counting them in would never
    // end a chain of tweens each made by the last one's OnComplete.
    const size_t count = _order.size();
    for (size_t i = 0; i < count; ++i) {
        TweenState& s = *_slots[_order[i]];
        if (s.killed || s.inSequence || !Matches(s, target)) continue;
        Kill(s, complete);
        ++killed;
    }
    return killed;
}

int TweenModule::KillAll(bool complete) {
    int killed = 0;
    const size_t count = _order.size();  // as in KillTarget
    for (size_t i = 0; i < count; ++i) {
        TweenState& s = *_slots[_order[i]];
        if (s.killed || s.inSequence) continue;
        Kill(s, complete);
        ++killed;
    }
    return killed;
}

bool TweenModule::IsTweening(Object* target) {
    for (std::uint32_t slot : _order) {
        const TweenState& s = *_slots[slot];
        if (!s.killed && !s.inSequence && Matches(s, target) && TargetAlive(s)) return true;
    }
    return false;
}

int TweenModule::ActiveCount() {
    int n = 0;
    for (std::uint32_t slot : _order) {
        const TweenState& s = *_slots[slot];
        if (!s.killed && !s.inSequence && TargetAlive(s)) ++n;
    }
    return n;
}

void TweenModule::Free(std::uint32_t slot) {
    TweenState& s = *_slots[slot];
    for (auto& item : s.items)
        if (item.id != 0 && item.slot < _slots.size() && _slots[item.slot]->id == item.id) Free(item.slot);
    std::vector<TweenState::Item> items = std::move(s.items);
    items.clear();  // keeps its storage for the slot's next sequence
    s = TweenState{};
    s.items = std::move(items);
    _free.push_back(slot);
}

}  // namespace engine
