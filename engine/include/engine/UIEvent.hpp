#pragma once
/// A UI control's event: the calls stored in scene data plus listeners added by code.

#include <functional>
#include <vector>

#include "engine/Fields.hpp"
#include "engine/PersistentCall.hpp"

namespace engine {

/// Stored calls run first, in order, then code listeners in the order they were added.
/// `Args` is empty (a button's click) or one value (a toggle's bool, a slider's float).
template <class... Args>
class UIEvent final {
    static_assert(sizeof...(Args) <= 1, "a UI event carries at most one value");

public:
    using Listener = std::function<void(Args...)>;

    /// Calls wired in scene data.
    std::vector<PersistentCall> calls;

    void AddListener(Listener fn) {
        _listeners.push_back(std::move(fn));
        _running.reserve(_listeners.capacity());  // the room Invoke copies them into
    }
    /// Removes code listeners (stored calls stay).
    void RemoveAllListeners() { _listeners.clear(); }
    int listenerCount() const { return static_cast<int>(_listeners.size()); }

    /// Runs every stored call and listener. A listener may add or remove listeners; the ones
    /// present when Invoke started are the ones that run.
    void Invoke(Args... args) const {
        Json value;
        if constexpr (sizeof...(Args) == 1) {
            DocumentWriter w;
            ((value = FieldTraits<std::remove_cvref_t<Args>>::Write(args, w)), ...);
        }
        // Stored calls are scene data, set when the scene loads: they run in place.
        for (size_t i = 0; i < calls.size(); ++i) calls[i].Invoke(value);
        if (_listeners.empty()) return;
        // The listeners are copied into room kept for them (an event invoked from one of its own
        // listeners copies them afresh), so that a press in play allocates nothing.
        if (_invoking) {
            for (const Listener& l : std::vector<Listener>(_listeners))
                if (l) l(args...);
            return;
        }
        struct Done {
            const UIEvent* event;
            ~Done() {
                event->_running.clear();
                event->_invoking = false;
            }
        } done{this};
        _invoking = true;
        _running.assign(_listeners.begin(), _listeners.end());
        for (const Listener& l : _running)
            if (l) l(args...);
    }

private:
    std::vector<Listener> _listeners;
    mutable std::vector<Listener> _running;
    mutable bool _invoking = false;
};

/// In scene data an event is written as its list of stored calls.
template <class... Args>
struct FieldTraits<UIEvent<Args...>> {
    static std::string Kind() { return "event"; }
    static bool Read(const Json& j, UIEvent<Args...>& out, FieldReader& r) {
        return FieldTraits<std::vector<PersistentCall>>::Read(j, out.calls, r);
    }
    static Json Write(const UIEvent<Args...>& e, FieldWriter& w) {
        return FieldTraits<std::vector<PersistentCall>>::Write(e.calls, w);
    }
};

}  // namespace engine
