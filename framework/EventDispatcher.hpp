#pragma once
/// The event bus: one process-wide table from an event to its ordered list of callbacks.
/// It lives for the whole run, across scene loads. Main thread only.

#include <any>
#include <map>
#include <vector>

#include "framework/EventCallback.hpp"
#include "framework/EventID.hpp"

namespace starlock {

class EventDispatcher final {
public:
    EventDispatcher() = delete;

    /// Appends `callback` to the event's list. No duplicate check: the same callback may be
    /// registered twice and then runs twice per post.
    static void RegisterListener(EventID eventID, const EventCallback& callback);
    /// Removes the first entry equal to `callback`; an event left without callbacks loses its
    /// entry. Warns "RemoveListener, event : <name>, no listener found" when the event has no
    /// entry; removing a callback that is not registered is silent.
    static void RemoveListener(EventID eventID, const EventCallback& callback);
    /// Calls the callbacks registered now, in registration order, with (sender, param).
    /// A callback that throws (or whose object has been destroyed) is logged and dropped, and
    /// the post goes on with the next one. Callbacks added during the post wait for the next.
    /// With no listener it warns "PostEvent, event : <name>, no listener for this event", except
    /// for refresh notices (IsRefreshNotice), which nobody may need to hear.
    /// @warning A callback must not remove listeners of the event being posted.
    static void PostEvent(EventID eventID, engine::Component* sender = nullptr, const std::any& param = {});
    /// Drops every empty callback and every callback whose object has been destroyed.
    static void RemoveRedundancies();
    /// Empties the whole table (the scene fader runs it before it loads a scene).
    static void ClearAllListener();

    /// Whether the event has an entry (a non-empty list).
    static bool HasListeners(EventID eventID);
    /// Number of callbacks registered for the event.
    static int ListenerCount(EventID eventID);

private:
    static std::map<EventID, std::vector<EventCallback>>& Table();
};

}  // namespace starlock
