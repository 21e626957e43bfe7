#pragma once
/// A pool of reusable items of type T. The pool owns every item it has made; Get hands one out
/// (reusing a released one when it can) and Release takes it back.

#include <functional>
#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/Log.hpp"

namespace starlock {

template <class T>
class ObjectPool final {
public:
    using Action = std::function<void(T&)>;

    /// Either callback may be empty.
    ObjectPool(Action actionOnGet, Action actionOnRelease)
        : m_ActionOnGet(std::move(actionOnGet)), m_ActionOnRelease(std::move(actionOnRelease)) {}
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    /// Items this pool has ever made.
    int countAll() const { return _countAll; }
    /// Items released and waiting for reuse.
    int countInactive() const { return static_cast<int>(m_Stack.size()); }
    /// Items handed out and not given back.
    int countActive() const { return countAll() - countInactive(); }

    /// The last released item, or a new one; m_ActionOnGet runs on it.
    T* Get() {
        T* element = nullptr;
        if (!m_Stack.empty()) {
            element = m_Stack.back();
            m_Stack.pop_back();
            _inactive.erase(element);
        } else {
            _items.push_back(std::make_unique<T>());
            element = _items.back().get();
            ++_countAll;
        }
        if (m_ActionOnGet) m_ActionOnGet(*element);
        return element;
    }

    /// Gives an item back. An item already waiting in the pool is refused with an error, so it
    /// is never handed out twice; so is anything this pool did not make.
    void Release(T* element) {
        if (!element) return;
        if (_inactive.count(element)) {
            engine::Log::Error("Internal error. Trying to destroy object that is already released to pool.");
            return;
        }
        if (!Owns(element)) {
            engine::Log::Error("Internal error. Trying to release an object this pool did not make.");
            return;
        }
        if (m_ActionOnRelease) m_ActionOnRelease(*element);
        m_Stack.push_back(element);
        _inactive.insert(element);
    }

private:
    bool Owns(const T* element) const {
        for (const auto& item : _items)
            if (item.get() == element) return true;
        return false;
    }

    /// Released items waiting for reuse, the last released on top.
    std::vector<T*> m_Stack;
    Action m_ActionOnGet;
    Action m_ActionOnRelease;
    int _countAll = 0;
    std::vector<std::unique_ptr<T>> _items;
    std::unordered_set<const T*> _inactive;
};

/// One shared pool of lists of T; a released list comes back empty.
template <class T>
class ListPool final {
public:
    ListPool() = delete;
    /// An empty list from the shared pool.
    static std::vector<T>* Get() { return s_ListPool().Get(); }
    /// Empties the list and gives it back.
    static void Release(std::vector<T>* toRelease) { s_ListPool().Release(toRelease); }
    static ObjectPool<std::vector<T>>& s_ListPool() {
        static ObjectPool<std::vector<T>> pool(nullptr, [](std::vector<T>& list) { list.clear(); });
        return pool;
    }
};

}  // namespace starlock
