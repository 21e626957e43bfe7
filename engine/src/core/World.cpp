#include "core/World.hpp"

#include <algorithm>
#include <cmath>
#include <exception>
#include <unordered_set>

#include "engine/Log.hpp"
#include "engine/Time.hpp"

namespace engine {
namespace {
World* g_current = nullptr;
// A chain of destructions that keeps making more (OnDestroy destroying its replacement) is cut off.
constexpr int kMaxDestroyRounds = 64;
// Finished sequence records kept for reuse.
constexpr size_t kMaxSpareRoutines = 256;
// While a scene's objects are being destroyed, carried objects are not set free.
bool g_unloadingScene = false;
}  // namespace

World::World() {
    // Room for the sequences of a level, so that starting them in play does not grow the lists.
    for (auto* list : {&_everyFrame, &_dueNow}) list->reserve(256);
    _endedRoutines.reserve(256);
    for (auto* heap : {&_gameWaits, &_realWaits}) heap->reserve(256);
    // Room made with the world, so that destroying objects and finishing sequences in play do
    // not grow these lists.
    _destroyQueue.reserve(256);
    // A level's intro keeps starting sequences for a while (one a frame, over a hundred at
    // once): their records are made here, not in play.
    _routines.reserve(kMaxSpareRoutines);
    _spareRoutines.reserve(kMaxSpareRoutines);
    while (_spareRoutines.size() < kMaxSpareRoutines) _spareRoutines.push_back(std::make_unique<Routine>());
    // Small sequence frames (most of a level's) are ready before its first sequence starts; the
    // smallest, of which the intro keeps over a hundred at once, by the hundreds.
    Coroutine::promise_type::Reserve(512, 4);
    Coroutine::promise_type::Reserve(256, 192);
}

World::~World() {
    // Tear down without callbacks into game code: the world is going away as a whole.
    for (auto& r : _routines) DestroyRoutineFrames(*r);
    _routines.clear();
    _roots.clear();
    _updateList.clear();
    for (PhaseList& p : _phases) p.list.clear();
    _objects.clear();
    if (g_current == this) g_current = nullptr;
}

World* World::Current() {
    return g_current;
}
void World::SetCurrent(World* world) {
    g_current = world;
}

GameObject* World::CreateObject(const std::string& name, Transform* parent, bool live) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(this));
    GameObject* go = owned.get();
    go->name = name;
    go->_live = false;
    go->_ownerIndex = _objects.size();
    _objects.push_back(std::move(owned));
    if (parent) {
        go->_transform->_parent = parent;
        parent->_children.push_back(go->_transform);
        Transform::TouchHierarchy();
    }
    if (live) {
        if (!parent) _roots.push_back(go->_transform);
        go->_live = true;
        bool parentActive = !parent || parent->gameObject()->_activeInHierarchy;
        go->_activeInHierarchy = go->_activeSelf && parentActive && (!parent || parent->gameObject()->_live);
    }
    return go;
}

void World::Activate(const std::vector<GameObject*>& roots) {
    // Activation lists for a few nested activations (a page whose OnEnable shows its parts), each
    // with room for the whole world, so pages shown later in play wake without allocating.
    constexpr size_t kActivationDepths = 6;
    _scratchObjects.Reserve(kActivationDepths, _objects.size());
    ScratchLists<GameObject*>::Lease lease(_scratchObjects);
    std::vector<GameObject*>& all = *lease;
    std::function<void(GameObject*)> collect = [&](GameObject* go) {
        all.push_back(go);
        for (Transform* c : go->_transform->_children) collect(c->gameObject());
    };
    for (GameObject* root : roots) {
        Transform* parent = root->_transform->_parent;
        if (!parent) _roots.push_back(root->_transform);
        collect(root);
    }
    size_t behaviours = 0;
    for (GameObject* go : all) {
        go->_live = true;
        Transform* p = go->_transform->_parent;
        bool parentActive = !p || p->gameObject()->_activeInHierarchy;
        go->_activeInHierarchy = go->_activeSelf && parentActive;
        for (const auto& c : go->_components) behaviours += c->IsBehaviour() ? 1 : 0;
    }
    // Room for every behaviour of the new trees, active or not, so that pages and objects shown
    // later in play join the lists without allocating.
    auto roomFor = [](auto& list, size_t more) {
        const size_t need = list.size() + more;
        if (need > list.capacity()) list.reserve(std::max(need, list.capacity() * 2));
    };
    roomFor(_updateList, behaviours);
    roomFor(_pendingStart, behaviours);
    for (PhaseList& phase : _phases) roomFor(phase.list, behaviours);
    // Wake in hierarchy order; a callback may change activity of later objects, so re-check.
    for (GameObject* go : all) {
        Ref<GameObject> ref(go);
        if (ref && go->_activeInHierarchy && !go->_destroying) WakeObject(go);
    }
}

void World::DiscardUnbuilt(GameObject* root) {
    if (!root || root->_live) return;
    std::vector<GameObject*> all;
    std::function<void(GameObject*)> collect = [&](GameObject* go) {
        all.push_back(go);
        for (Transform* c : go->_transform->_children) collect(c->gameObject());
    };
    collect(root);
    if (Transform* p = root->_transform->_parent) {
        auto& sib = p->_children;
        sib.erase(std::remove(sib.begin(), sib.end(), root->_transform), sib.end());
        Transform::TouchHierarchy();
    }
    // Each object is freed from its place: a failed load of many objects must not cost their square.
    for (GameObject* go : all) go->_transform->_children.clear();
    ReleaseObjects(all);
}

// ---------------------------------------------------------------------------------------------
// Activation

void World::OnActiveChanged(GameObject* go) {
    Transform* p = go->_transform->_parent;
    bool parentActive = !p || p->gameObject()->_activeInHierarchy;
    ScratchLists<GameObject*>::Lease wokeLease(_scratchObjects), sleptLease(_scratchObjects);
    std::vector<GameObject*>& woke = *wokeLease;
    std::vector<GameObject*>& slept = *sleptLease;
    RefreshActive(go, parentActive, woke, slept);
    for (GameObject* s : slept) SleepObject(s);
    for (GameObject* w : woke) {
        Ref<GameObject> ref(w);
        if (ref && w->_activeInHierarchy) WakeObject(w);
    }
}

void World::OnParentChanged(Transform* t, Transform* oldParent) {
    GameObject* go = t->gameObject();
    if (!go->_live) return;
    if (!oldParent) _roots.erase(std::remove(_roots.begin(), _roots.end(), t), _roots.end());
    if (!t->_parent) _roots.push_back(t);
    OnActiveChanged(go);
}

void World::RefreshActive(GameObject* go, bool parentActive, std::vector<GameObject*>& woke,
                          std::vector<GameObject*>& slept) {
    bool now = go->_activeSelf && parentActive && go->_live;
    if (now != go->_activeInHierarchy) {
        go->_activeInHierarchy = now;
        (now ? woke : slept).push_back(go);
    }
    for (Transform* c : go->_transform->_children) RefreshActive(c->gameObject(), now, woke, slept);
}

void World::WakeObject(GameObject* go) {
    for (size_t i = 0; i < go->_components.size(); ++i) {
        if (!go->_activeInHierarchy) return;
        auto* b = Behaviour::From(go->_components[i].get());
        if (b && !b->IsDestroying()) EnableBehaviour(b);
    }
}

void World::SleepObject(GameObject* go) {
    // An OnDisable may activate the object again; the rest of it then stays awake.
    for (size_t i = 0; i < go->_components.size(); ++i) {
        if (go->_activeInHierarchy) return;
        auto* b = Behaviour::From(go->_components[i].get());
        if (!b) continue;
        DisableBehaviour(b);
        if (!go->_activeInHierarchy) StopCoroutines(b, nullptr);
    }
}

void World::EnableBehaviour(Behaviour* b) {
    GameObject* go = b->gameObject();
    if (!b->_awoken) {
        b->_awoken = true;
        b->Awake();
    }
    if (b->_enabled && go->_activeInHierarchy && !b->_onEnableCalled && !b->IsDestroying()) {
        b->_onEnableCalled = true;
        AddToUpdateList(b);
        if (!b->_started && !b->_startQueued) {
            b->_startQueued = true;
            _pendingStart.emplace_back(b);
        }
        b->OnEnable();
    }
}

void World::DisableBehaviour(Behaviour* b) {
    if (!b->_onEnableCalled) return;
    b->_onEnableCalled = false;
    RemoveFromUpdateList(b);
    b->OnDisable();
}

void World::OnEnabledChanged(Behaviour* b) {
    GameObject* go = b->gameObject();
    if (!go->_live) return;
    if (b->_enabled) {
        if (go->_activeInHierarchy) EnableBehaviour(b);
    } else {
        DisableBehaviour(b);
    }
}

void World::OnComponentAttached(Component* c, bool wake) {
    if (!wake) return;
    GameObject* go = c->gameObject();
    if (auto* b = Behaviour::From(c); b && go->_activeInHierarchy) EnableBehaviour(b);
}

namespace {
constexpr unsigned char kPhaseHooks[3] = {1, 2, 4};  // Behaviour's FixedUpdate, Update, LateUpdate bits
}  // namespace

void World::AddToUpdateList(Behaviour* b) {
    b->_activeIndex = static_cast<int>(_updateList.size());
    _updateList.push_back(b);
    SetPhases(b, b->_started ? b->_hooks : 0);
}

void World::RemoveFromUpdateList(Behaviour* b) {
    if (b->_activeIndex >= 0 && static_cast<size_t>(b->_activeIndex) < _updateList.size() &&
        _updateList[static_cast<size_t>(b->_activeIndex)] == b) {
        _updateList[static_cast<size_t>(b->_activeIndex)] = nullptr;
        _updateListHoles = true;
    }
    SetPhases(b, 0);
    b->_activeIndex = -1;
}

void World::SetPhases(Behaviour* b, unsigned char hooks) {
    for (int p = 0; p < 3; ++p) {
        PhaseList& phase = _phases[p];
        const bool want = (hooks & kPhaseHooks[p]) != 0;
        const int at = b->_phaseIndex[p];
        if (!want && at >= 0) {
            phase.list[static_cast<size_t>(at)] = nullptr;
            phase.holes = true;
            b->_phaseIndex[p] = -1;
        } else if (want && at < 0) {
            // In update-list order: usually last (enabled last); a behaviour whose Start came
            // after others were enabled goes back to its place. Removed entries may sit either side.
            std::vector<Behaviour*>& list = phase.list;
            size_t pos = list.size();
            while (pos > 0 && (!list[pos - 1] || list[pos - 1]->_activeIndex > b->_activeIndex)) --pos;
            list.insert(list.begin() + static_cast<std::ptrdiff_t>(pos), b);
            for (size_t i = pos; i < list.size(); ++i)
                if (list[i]) list[i]->_phaseIndex[p] = static_cast<int>(i);
        }
    }
}

void World::CompactUpdateList() {
    if (_updateListHoles) {
        size_t w = 0;
        for (size_t r = 0; r < _updateList.size(); ++r) {
            if (Behaviour* b = _updateList[r]) {
                b->_activeIndex = static_cast<int>(w);
                _updateList[w++] = b;
            }
        }
        _updateList.resize(w);
        _updateListHoles = false;
    }
    for (int p = 0; p < 3; ++p) {
        PhaseList& phase = _phases[p];
        if (!phase.holes) continue;
        size_t w = 0;
        for (size_t r = 0; r < phase.list.size(); ++r) {
            if (Behaviour* b = phase.list[r]) {
                b->_phaseIndex[p] = static_cast<int>(w);
                phase.list[w++] = b;
            }
        }
        phase.list.resize(w);
        phase.holes = false;
    }
}

// ---------------------------------------------------------------------------------------------
// Frame phases

void World::RunStarts() {
    if (_pendingStart.empty()) return;
    ScratchLists<Ref<Behaviour>>::Lease lease(_startBatches);
    std::vector<Ref<Behaviour>>& batch = *lease;
    batch.swap(_pendingStart);  // both keep their capacity for the next frames
    for (auto& ref : batch) {
        Behaviour* b = ref.Get();
        if (!b) continue;
        b->_startQueued = false;
        if (b->_started || !b->_onEnableCalled || b->IsDestroying()) continue;
        b->_started = true;
        b->Start();
        SyncHooks(b);
    }
}

void World::SyncHooks(Behaviour* b) {
    const auto i = static_cast<size_t>(b->_activeIndex);
    if (b->_activeIndex >= 0 && i < _updateList.size() && _updateList[i] == b)
        SetPhases(b, b->_started ? b->_hooks : 0);
}

void World::RunPhase(int phase) {
    // Behaviours enabled meanwhile join at the end and are called from the next pass on; those
    // disabled meanwhile leave a null. The list may grow: index it afresh each time.
    const std::vector<Behaviour*>& list = _phases[phase].list;
    const size_t n = list.size();
    const unsigned char hook = kPhaseHooks[phase];
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = list[i];
        if (!b) continue;
        switch (phase) {
            case 0:
                b->FixedUpdate();
                break;
            case 1:
                b->Update();
                break;
            default:
                b->LateUpdate();
                break;
        }
        if (!(b->_hooks & hook)) SyncHooks(b);
    }
}

void World::RunFixedUpdate() {
    RunPhase(0);
}

void World::RunUpdate() {
    RunPhase(1);
}

void World::RunLateUpdate() {
    RunPhase(2);
}

// ---------------------------------------------------------------------------------------------
// Destruction

void World::Destroy(Object* target, float delay) {
    if (!target) return;
    if (delay > 0 && std::isfinite(delay)) {
        _delayed.push_back({Time::time + delay, _delayedOrder++, Ref<Object>(target)});
        return;
    }
    if (dynamic_cast<Transform*>(target)) {
        Log::Error("Destroying a Transform is not allowed; destroy its GameObject instead");
        return;
    }
    if (auto* go = dynamic_cast<GameObject*>(target)) {
        if (go->_destroying) return;
        if (!g_unloadingScene) go->ReleaseRiders();
        MarkDestroying(go);
    } else if (auto* c = dynamic_cast<Component*>(target)) {
        if (c->_destroying) return;
        c->_destroying = true;
    }
    _destroyQueue.emplace_back(target);
}

void World::MarkDestroying(GameObject* go) {
    go->_destroying = true;
    for (auto& c : go->_components) c->_destroying = true;
    for (Transform* child : go->_transform->_children) MarkDestroying(child->gameObject());
}

void World::EndFrame() {
    if (!_delayed.empty()) {
        ScratchLists<Delayed>::Lease lease(_dueBatches);
        std::vector<Delayed>& due = *lease;
        for (auto it = _delayed.begin(); it != _delayed.end();) {
            if (it->at <= Time::time) {
                due.push_back(*it);
                it = _delayed.erase(it);
            } else {
                ++it;
            }
        }
        std::sort(due.begin(), due.end(), [](const Delayed& a, const Delayed& b) {
            return a.at != b.at ? a.at < b.at : a.order < b.order;
        });
        for (auto& d : due)
            if (Object* o = d.target.Get()) Destroy(o, 0);
    }
    for (int round = 0; round < kMaxDestroyRounds && !_destroyQueue.empty(); ++round) {
        ScratchLists<Ref<Object>>::Lease lease(_destroyBatches);
        std::vector<Ref<Object>>& batch = *lease;
        batch.swap(_destroyQueue);
        for (auto& ref : batch) {
            Object* o = ref.Get();
            if (!o) continue;
            if (auto* go = dynamic_cast<GameObject*>(o)) {
                FreeObject(go);
            } else if (auto* c = dynamic_cast<Component*>(o)) {
                FreeComponent(c);
            }
        }
    }
    CompactUpdateList();
}

void World::FreeObject(GameObject* root) {
    ScratchLists<GameObject*>::Lease lease(_scratchObjects);
    std::vector<GameObject*>& all = *lease;
    std::function<void(GameObject*)> collect = [&](GameObject* go) {
        all.push_back(go);
        for (Transform* c : go->_transform->_children) collect(c->gameObject());
    };
    collect(root);
    for (GameObject* go : all)
        for (size_t i = 0; i < go->_components.size(); ++i)
            if (auto* b = Behaviour::From(go->_components[i].get())) {
                DisableBehaviour(b);
                StopCoroutines(b, nullptr);
            }
    for (GameObject* go : all)
        for (size_t i = 0; i < go->_components.size(); ++i)
            if (auto* b = Behaviour::From(go->_components[i].get()); b && b->_awoken) {
                b->_awoken = false;
                b->OnDestroy();
            }
    // Callbacks may have re-parented children out of the dying tree; those survive.
    Transform* rt = root->_transform;
    if (Transform* p = rt->_parent) {
        auto& sib = p->_children;
        sib.erase(std::remove(sib.begin(), sib.end(), rt), sib.end());
        rt->_parent = nullptr;
    } else if (auto at = std::find(_roots.begin(), _roots.end(), rt); at != _roots.end()) {
        _roots.erase(at);
    }
    Transform::TouchHierarchy();
    all.clear();
    collect(root);
    for (GameObject* go : all) {
        for (auto& c : go->_components)
            if (auto* b = Behaviour::From(c.get())) {
                RemoveFromUpdateList(b);
                if (b->_liveRoutines > 0) _ownerLost = true;  // started one from OnDestroy
            }
    }
    for (GameObject* go : all) {
        go->_transform->_children.clear();
        go->_live = false;
    }
    ReleaseObjects(all);
}

void World::ReleaseObjects(const std::vector<GameObject*>& doomed) {
    // The owner list's order means nothing (lookups walk the hierarchy): each object leaves its
    // place to the last one, so freeing a tree costs its size, not the world's.
    for (GameObject* go : doomed) {
        const size_t i = go->_ownerIndex;
        if (i >= _objects.size() || _objects[i].get() != go) continue;
        std::swap(_objects[i], _objects.back());
        _objects[i]->_ownerIndex = i;
        _objects.pop_back();
    }
}

void World::FreeComponent(Component* c) {
    GameObject* go = c->gameObject();
    if (auto* b = Behaviour::From(c)) {
        DisableBehaviour(b);
        StopCoroutines(b, nullptr);
        if (b->_awoken) {
            b->_awoken = false;
            b->OnDestroy();
        }
        if (b->_liveRoutines > 0) _ownerLost = true;  // started one from OnDestroy
        RemoveFromUpdateList(b);
    }
    auto& list = go->_components;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; });
    if (it != list.end()) list.erase(it);
    ++GameObject::s_componentsStamp;
}

void World::KeepAcrossScenes(GameObject* go) {
    if (!go) return;
    Transform* t = go->_transform;
    while (t->_parent) t = t->_parent;
    t->gameObject()->_keepAcrossScenes = true;
}

void World::UnloadSceneObjects() {
    std::vector<GameObject*> doomed;
    for (Transform* r : _roots)
        if (!r->gameObject()->_keepAcrossScenes) doomed.push_back(r->gameObject());
    g_unloadingScene = true;  // riders go with the scene like everything else
    for (GameObject* go : doomed) Destroy(go, 0);
    g_unloadingScene = false;
    // Pending delayed destructions of the old scene's objects go with them.
    EndFrame();
}

// ---------------------------------------------------------------------------------------------
// Lookups

bool World::VisitTreeUntil(Transform* t, const std::function<bool(GameObject*)>& fn) const {
    // Depth first in hierarchy order with a stack of our own: trees may be deeper than the stack.
    ScratchLists<Transform*>::Lease lease(_visitStacks);
    std::vector<Transform*>& stack = *lease;
    stack.push_back(t);
    while (!stack.empty()) {
        Transform* at = stack.back();
        stack.pop_back();
        if (fn(at->gameObject())) return true;
        for (size_t i = at->_children.size(); i-- > 0;) stack.push_back(at->_children[i]);
    }
    return false;
}

bool World::VisitUntil(const std::function<bool(GameObject*)>& fn) const {
    for (Transform* r : _roots)
        if (VisitTreeUntil(r, fn)) return true;
    return false;
}

void World::ForEachObject(const std::function<void(GameObject*)>& fn, bool includeInactive) const {
    VisitUntil([&](GameObject* go) {
        if (includeInactive || go->_activeInHierarchy) fn(go);
        return false;
    });
}

GameObject* World::Find(const std::string& name) const {
    GameObject* found = nullptr;
    VisitUntil([&](GameObject* go) {
        if (go->_activeInHierarchy && go->name == name) found = go;
        return found != nullptr;
    });
    return found;
}

// ---------------------------------------------------------------------------------------------
// Timed sequences

CoroutineHandle World::StartCoroutine(Behaviour* owner, Coroutine routine, std::string name) {
    if (!routine.Valid()) return {};
    GameObject* go = owner->gameObject();
    if (!go->_activeInHierarchy) {
        Log::Warning("Coroutine '" + name + "' couldn't be started because " + go->name + " is inactive");
        return {};
    }
    std::unique_ptr<Routine> r;
    if (!_spareRoutines.empty()) {
        r = std::move(_spareRoutines.back());
        _spareRoutines.pop_back();
        *r = Routine{};
    } else {
        r = std::make_unique<Routine>();
    }
    r->id = _nextRoutineId++;
    r->owner = owner;
    r->name = std::move(name);
    r->handle = routine.Release();
    Routine& ref = *r;
    _routines.push_back(std::move(r));
    ++owner->_liveRoutines;
    CoroutineHandle h{ref.id};
    if (Advance(ref))
        MarkStopped(ref);
    else if (!ref.stopped)
        Enlist(ref);
    if (ref.stopped && !ref.running) DestroyRoutineFrames(ref);
    return h;
}

bool World::WaitSatisfied(Coroutine::promise_type& p) const {
    using detail::WaitKind;
    const auto& w = p.wait;
    if (w.kind == WaitKind::None) return true;
    if (Time::frameCount <= w.frame) return false;
    switch (w.kind) {
        case WaitKind::Frame:
            return true;
        case WaitKind::GameSeconds:
            return Time::time >= w.deadline;
        case WaitKind::RealSeconds:
            return Time::realtimeSinceStartup >= w.deadline;
        case WaitKind::Until:
            return w.condition && w.condition();
        case WaitKind::While:
            return !(w.condition && w.condition());
        default:
            return false;
    }
}

void World::ArmWaits(Coroutine::Handle h) {
    auto& w = h.promise().wait;
    if (w.armed) return;
    w.armed = true;
    w.frame = Time::frameCount;
    if (w.kind == detail::WaitKind::GameSeconds) w.deadline = Time::time + w.seconds;
    if (w.kind == detail::WaitKind::RealSeconds) w.deadline = Time::realtimeSinceStartup + w.seconds;
}

void World::Park(Routine& r, const detail::WaitState& w) {
    using detail::WaitKind;
    const bool timed = w.armed && (w.kind == WaitKind::Frame || w.kind == WaitKind::GameSeconds ||
                                   w.kind == WaitKind::RealSeconds);
    r.parked = timed ? w.kind : WaitKind::None;
    r.parkedFrame = w.frame;
    r.parkedUntil = w.deadline;
}

bool World::Parked(const Routine& r) {
    using detail::WaitKind;
    // Exactly WaitSatisfied's answer for these kinds, read from the record.
    switch (r.parked) {
        case WaitKind::None:
            return false;
        case WaitKind::Frame:
            return Time::frameCount <= r.parkedFrame;
        case WaitKind::GameSeconds:
            return Time::frameCount <= r.parkedFrame || Time::time < r.parkedUntil;
        case WaitKind::RealSeconds:
            return Time::frameCount <= r.parkedFrame || Time::realtimeSinceStartup < r.parkedUntil;
        default:
            return false;
    }
}

bool World::Advance(Routine& r) {
    r.running = true;
    r.parked = detail::WaitKind::None;
    ++_routineDepth;
    bool finished = false;
    while (!r.stopped) {
        // Find the innermost sequence: a parent waiting on a child lets the child run.
        Coroutine::Handle leaf = r.handle;
        Coroutine::Handle parent;
        while (leaf.promise().child) {
            parent = leaf;
            leaf = leaf.promise().child;
        }
        if (!WaitSatisfied(leaf.promise())) {
            Park(r, leaf.promise().wait);
            break;
        }
        leaf.promise().wait = {};
        leaf.resume();
        if (auto err = leaf.promise().error) {
            std::string what = "unknown error";
            try {
                std::rethrow_exception(err);
            } catch (const std::exception& e) {
                what = e.what();
            } catch (...) {
            }
            Log::Error("Timed sequence '" + r.name + "' stopped by an error: " + what);
            finished = true;
            break;
        }
        if (leaf.done()) {
            if (!parent) {
                finished = true;
                break;
            }
            leaf.destroy();
            parent.promise().child = {};
            parent.promise().wait = {};  // resume the parent right away
            continue;
        }
        if (leaf.promise().wait.kind == detail::WaitKind::Child) continue;  // start the child now
        ArmWaits(leaf);
        Park(r, leaf.promise().wait);
        break;
    }
    --_routineDepth;
    r.running = false;
    return finished;
}

namespace {
// Min-heap order on the time a wait ends.
constexpr auto kLaterFirst = [](const auto& a, const auto& b) { return a.until > b.until; };
}  // namespace

void World::Enlist(Routine& r) {
    using detail::WaitKind;
    const Listed entry{r.id, ++r.enlisted};
    auto* heap = r.parked == WaitKind::GameSeconds   ? &_gameWaits
                 : r.parked == WaitKind::RealSeconds ? &_realWaits
                                                     : nullptr;
    if (heap && !std::isnan(r.parkedUntil)) {
        heap->push_back({r.parkedUntil, entry});
        std::push_heap(heap->begin(), heap->end(), kLaterFirst);
    } else {
        _everyFrame.push_back(entry);  // a frame, a condition, a nested sequence
    }
}

World::Routine* World::FindRoutine(std::uint64_t id, size_t& from) const {
    // The records are in the order they started, which is the order of their ids.
    auto it = std::lower_bound(
        _routines.begin() + static_cast<std::ptrdiff_t>(std::min(from, _routines.size())), _routines.end(),
        id, [](const std::unique_ptr<Routine>& r, std::uint64_t key) { return r->id < key; });
    from = static_cast<size_t>(it - _routines.begin());
    return it != _routines.end() && (*it)->id == id ? it->get() : nullptr;
}

void World::SweepAllRoutines() {
    // Every sequence in order, as the lists would, and also those whose owner is gone.
    const size_t n = _routines.size();
    for (size_t i = 0; i < n; ++i) {
        Routine& r = *_routines[i];
        if (r.stopped || r.running) continue;
        if (!r.owner) {
            EndOwnerless(r);
            continue;
        }
        if (Parked(r)) continue;  // its entry on the lists stays good
        if (Advance(r))
            MarkStopped(r);
        else if (!r.stopped)
            Enlist(r);  // the entry it had is now stale
        if (r.stopped && !r.running) DestroyRoutineFrames(r);
    }
}

void World::RunCoroutines() {
    if (_ownerLost) {
        _ownerLost = false;
        SweepAllRoutines();
    } else {
        // What may go on this frame: the sequences looked at every frame and those whose time
        // has come, in the order they started (the order of their ids).
        _dueNow.clear();
        std::swap(_dueNow, _everyFrame);
        auto takeDue = [&](std::vector<Timed>& heap, double now) {
            while (!heap.empty() && heap.front().until <= now) {
                std::pop_heap(heap.begin(), heap.end(), kLaterFirst);
                _dueNow.push_back(heap.back().routine);
                heap.pop_back();
            }
        };
        takeDue(_gameWaits, Time::time);
        takeDue(_realWaits, Time::realtimeSinceStartup);
        std::sort(_dueNow.begin(), _dueNow.end(),
                  [](const Listed& a, const Listed& b) { return a.id < b.id; });
        size_t from = 0;
        for (size_t i = 0; i < _dueNow.size(); ++i) {
            const Listed entry = _dueNow[i];
            Routine* found = FindRoutine(entry.id, from);
            if (!found || found->enlisted != entry.generation) continue;  // gone, or listed again since
            Routine& r = *found;
            // A running one is listed again when it returns to the call that runs it.
            if (r.stopped || r.running) continue;
            if (!r.owner) {
                EndOwnerless(r);
                continue;
            }
            if (Parked(r)) {
                Enlist(r);  // the frame it was armed in: next time
                continue;
            }
            if (Advance(r))
                MarkStopped(r);
            else if (!r.stopped)
                Enlist(r);
            if (r.stopped && !r.running) DestroyRoutineFrames(r);
        }
    }
    if (_routineDepth == 0 && !_endedRoutines.empty()) ClearEndedRoutines();
}

void World::ClearEndedRoutines() {
    // Finished records are kept for the next sequences to start. Only the ended ones are looked
    // up (by id: the records are in id order); the others move down in blocks.
    std::sort(_endedRoutines.begin(), _endedRoutines.end());
    _endedRoutines.erase(std::unique(_endedRoutines.begin(), _endedRoutines.end()), _endedRoutines.end());
    size_t write = 0, read = 0, kept = 0, from = 0;
    for (std::uint64_t id : _endedRoutines) {
        if (!FindRoutine(id, from)) continue;
        if (_routines[from]->running) {
            _endedRoutines[kept++] = id;  // ends while it runs: cleared out next time
            continue;
        }
        if (write != read)
            std::move(_routines.begin() + static_cast<std::ptrdiff_t>(read),
                      _routines.begin() + static_cast<std::ptrdiff_t>(from),
                      _routines.begin() + static_cast<std::ptrdiff_t>(write));
        write += from - read;
        if (_spareRoutines.size() < kMaxSpareRoutines) _spareRoutines.push_back(std::move(_routines[from]));
        read = from = from + 1;  // the search goes on past the moved-out record
    }
    if (write != read)
        std::move(_routines.begin() + static_cast<std::ptrdiff_t>(read), _routines.end(),
                  _routines.begin() + static_cast<std::ptrdiff_t>(write));
    _routines.resize(write + (_routines.size() - read));
    _endedRoutines.resize(kept);
}

void World::EndOwnerless(Routine& r) {
    // Its behaviour is gone: the sequence ends where it waits, and its frames go with it.
    r.stopped = true;
    _endedRoutines.push_back(r.id);
    DestroyRoutineFrames(r);
}

void World::DestroyRoutineFrames(Routine& r) {
    if (!r.handle) return;
    // Innermost first: a parent's frame does not own its child's.
    while (r.handle) {
        Coroutine::Handle parent, leaf = r.handle;
        while (leaf.promise().child) {
            parent = leaf;
            leaf = leaf.promise().child;
        }
        if (parent)
            parent.promise().child = {};
        else
            r.handle = {};
        leaf.destroy();
    }
}

void World::StopRoutine(Routine& r) {
    if (r.stopped) return;
    MarkStopped(r);
    if (!r.running) DestroyRoutineFrames(r);
}

void World::MarkStopped(Routine& r) {
    if (r.stopped) return;
    r.stopped = true;
    _endedRoutines.push_back(r.id);
    if (Behaviour* owner = r.owner.Get()) --owner->_liveRoutines;
}

void World::StopCoroutine(CoroutineHandle handle) {
    if (!handle) return;
    for (auto& r : _routines)
        if (r->id == handle.id) StopRoutine(*r);
}

void World::StopCoroutines(const Behaviour* owner, const std::string* name) {
    if (owner && owner->_liveRoutines == 0) return;  // nothing of its own runs
    for (auto& r : _routines)
        if (r->owner.Get() == owner && (!name || r->name == *name)) StopRoutine(*r);
}

int World::CountCoroutines(const Behaviour* owner) const {
    int n = 0;
    for (auto& r : _routines)
        if (r->owner.Get() == owner && !r->stopped) ++n;
    return n;
}

// ---------------------------------------------------------------------------------------------

}  // namespace engine
