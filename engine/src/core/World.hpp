#pragma once
/// The running world: every live object, the lifecycle lists, the timed sequences and the
/// end-of-frame destruction queue. One per Engine. This is the engine's own business: game
/// code reaches the world through engine/Objects.hpp (FindObjectOfType, Destroy, Instantiate).

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.hpp"
#include "engine/Coroutine.hpp"
#include "engine/GameObject.hpp"
#include "engine/Math.hpp"
#include "engine/Objects.hpp"
#include "engine/Transform.hpp"

namespace engine {

/// Lists reused from call to call by a function that may run again inside itself (a callback
/// activating objects while an activation runs): one list per depth, each kept with its capacity.
template <class T>
class ScratchLists {
public:
    /// The first few depths are made at once, with room, so that a frame in play seldom grows one.
    ScratchLists() {
        for (int i = 0; i < 4; ++i) _lists.emplace_back().reserve(256);
    }
    class Lease {
    public:
        explicit Lease(ScratchLists& owner) : _owner(owner) {
            if (_owner._lists.size() <= _owner._depth) _owner._lists.emplace_back();
            _list = &_owner._lists[_owner._depth++];
            _list->clear();
        }
        ~Lease() {
            _list->clear();
            --_owner._depth;
        }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        std::vector<T>& operator*() const { return *_list; }
        std::vector<T>* operator->() const { return _list; }

    private:
        ScratchLists& _owner;
        std::vector<T>* _list;
    };

    /// Gives the first `depths` lists room for `n` items each (doubling, so a world that keeps
    /// growing reserves rarely). Lists leased now are left alone: their users may be walking them.
    void Reserve(size_t depths, size_t n) {
        while (_lists.size() < depths) _lists.emplace_back();
        for (size_t d = _depth; d < depths; ++d)
            if (_lists[d].capacity() < n) _lists[d].reserve(std::max(n, 2 * _lists[d].capacity()));
    }

private:
    std::deque<std::vector<T>> _lists;  // a deque: taking a deeper list never moves the others
    size_t _depth = 0;
};

class World final {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// The world of the current engine (null when none runs).
    static World* Current();
    static void SetCurrent(World* world);

    /// A new empty object. With `live` false it stays out of the running world until
    /// Activate() (the scene loader builds whole trees like that).
    GameObject* CreateObject(const std::string& name, Transform* parent = nullptr, bool live = true);
    /// Puts built trees into the running world: Awake and OnEnable in hierarchy order.
    void Activate(const std::vector<GameObject*>& roots);
    /// Frees a tree that never went live (failed loads). No callbacks run.
    void DiscardUnbuilt(GameObject* root);

    /// Destroys at the end of this frame, or after `delay` seconds of game time.
    void Destroy(Object* target, float delay = 0);
    /// Marks a root object (or the root of this object) to survive scene loads.
    void KeepAcrossScenes(GameObject* go);
    /// Destroys every object not kept across scenes, at once (scene replacement).
    void UnloadSceneObjects();

    const std::vector<Transform*>& roots() const { return _roots; }
    /// Every live object, depth first in hierarchy order.
    void ForEachObject(const std::function<void(GameObject*)>& fn, bool includeInactive = true) const;
    GameObject* Find(const std::string& name) const;
    /// Calls `fn` for every live object, depth first in hierarchy order, until it returns true.
    bool VisitUntil(const std::function<bool(GameObject*)>& fn) const;

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        T* found = nullptr;
        VisitUntil([&](GameObject* go) {
            if (!includeInactive && !go->activeInHierarchy()) return false;
            found = go->GetComponent<T>();
            return found != nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitUntil([&](GameObject* go) {
            if (includeInactive || go->activeInHierarchy())
                for (T* t : go->GetComponents<T>()) out.push_back(t);
            return false;
        });
        return out;
    }

    // ---- Frame phases, in the order the engine runs them ----
    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunCoroutines();
    void RunLateUpdate();
    /// Delayed and end-of-frame destruction.
    void EndFrame();

    // ---- Timed sequences ----
    CoroutineHandle StartCoroutine(Behaviour* owner, Coroutine routine, std::string name);
    void StopCoroutine(CoroutineHandle handle);
    void StopCoroutines(const Behaviour* owner, const std::string* name);
    int CountCoroutines(const Behaviour* owner) const;

    /// Number of live objects.
    size_t ObjectCount() const { return _objects.size(); }

    // Called by GameObject, Transform and Behaviour.
    void OnActiveChanged(GameObject* go);
    void OnEnabledChanged(Behaviour* b);
    void OnComponentAttached(Component* c, bool wake);
    void OnParentChanged(Transform* t, Transform* oldParent);

private:
    struct Routine {
        std::uint64_t id = 0;
        Ref<Behaviour> owner;
        std::string name;
        Coroutine::Handle handle;
        bool stopped = false;
        bool running = false;
        // The innermost sequence's wait when it is one that time alone ends (a frame, game or
        // real seconds), kept here so that waiting sequences are passed over without reaching
        // into their frames. None = look at the sequence.
        detail::WaitKind parked = detail::WaitKind::None;
        std::uint64_t parkedFrame = 0;
        double parkedUntil = 0;
        // Bumped each time the sequence is put on the lists of what to look at (below): an entry
        // of an older generation is stale.
        std::uint32_t enlisted = 0;
    };
    // Where a waiting sequence is looked at again: every frame, or once its game or real time
    // has come (min-heaps by time). Sequences on neither are exactly those the frame's pass
    // would pass over, so the pass touches only the others.
    struct Listed {
        std::uint64_t id;
        std::uint32_t generation;
    };
    struct Timed {
        double until;
        Listed routine;
    };
    struct Delayed {
        double at;
        std::uint64_t order;
        Ref<Object> target;
    };

    bool VisitTreeUntil(Transform* t, const std::function<bool(GameObject*)>& fn) const;
    void RefreshActive(GameObject* go, bool parentActive, std::vector<GameObject*>& woke,
                       std::vector<GameObject*>& slept);
    void WakeObject(GameObject* go);
    void SleepObject(GameObject* go);
    void EnableBehaviour(Behaviour* b);
    void DisableBehaviour(Behaviour* b);
    void AddToUpdateList(Behaviour* b);
    void RemoveFromUpdateList(Behaviour* b);
    void CompactUpdateList();
    void SyncHooks(Behaviour* b);
    void MarkDestroying(GameObject* go);
    void FreeObject(GameObject* go);
    void FreeComponent(Component* c);
    bool Advance(Routine& r);  // true when finished
    bool WaitSatisfied(Coroutine::promise_type& p) const;
    void ArmWaits(Coroutine::Handle h);
    void StopRoutine(Routine& r);
    void MarkStopped(Routine& r);
    static void Park(Routine& r, const detail::WaitState& w);
    static bool Parked(const Routine& r);
    void DestroyRoutineFrames(Routine& r);
    void EndOwnerless(Routine& r);
    void Enlist(Routine& r);
    Routine* FindRoutine(std::uint64_t id, size_t& from) const;
    void SweepAllRoutines();
    void ClearEndedRoutines();

    // Reused lists (frames must not allocate when nothing is created).
    mutable ScratchLists<Transform*> _visitStacks;
    ScratchLists<GameObject*> _scratchObjects;
    ScratchLists<Ref<Behaviour>> _startBatches;
    ScratchLists<Ref<Object>> _destroyBatches;
    ScratchLists<Delayed> _dueBatches;

    std::vector<std::unique_ptr<GameObject>> _objects;  // owned, unordered
    std::vector<Transform*> _roots;                     // hierarchy order of root objects
    /// Frees these objects (already out of the hierarchy) from the owner list.
    void ReleaseObjects(const std::vector<GameObject*>& doomed);
    std::vector<Behaviour*>
        _updateList;  // active and enabled, in the order they were enabled; null = removed
    bool _updateListHoles = false;
    // Per phase (FixedUpdate, Update, LateUpdate), the behaviours of _updateList that are called
    // in it (from their Start on, while they override it), in _updateList's order: the phase
    // loops touch only the behaviours they call. Null = removed.
    struct PhaseList {
        std::vector<Behaviour*> list;
        bool holes = false;
    };
    PhaseList _phases[3];
    void SetPhases(Behaviour* b, unsigned char hooks);
    void RunPhase(int phase);
    std::vector<Ref<Behaviour>> _pendingStart;
    std::vector<Ref<Object>> _destroyQueue;
    std::vector<Delayed> _delayed;
    std::uint64_t _delayedOrder = 0;
    std::vector<std::unique_ptr<Routine>> _routines;
    std::vector<std::unique_ptr<Routine>> _spareRoutines;  // finished, kept for reuse
    std::uint64_t _nextRoutineId = 1;
    int _routineDepth = 0;
    std::vector<Listed> _everyFrame, _dueNow;
    std::vector<Timed> _gameWaits, _realWaits;
    std::vector<std::uint64_t> _endedRoutines;  // ids of records to clear out of _routines
    bool _ownerLost = false;                    // a sequence may have outlived its owner: look at them all
};

}  // namespace engine
