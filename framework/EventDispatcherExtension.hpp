#pragma once
/// The forms of the event bus that behaviours call, with themselves as the sender.
///
///     // in the class:  EventCallback _onCollect{this, &Door::OnCollectStar};
///     void OnEnable() override { EventDispatcherExtension::RegisterListener(this, EventID::CollectStar,
///     _onCollect); } void OnDisable() override { EventDispatcherExtension::RemoveListener(this,
///     EventID::CollectStar, _onCollect); } EventDispatcherExtension::PostEvent(this, EventID::CollectStar);

#include <any>

#include "framework/EventDispatcher.hpp"

namespace starlock {

class EventDispatcherExtension final {
public:
    EventDispatcherExtension() = delete;

    /// EventDispatcher::RegisterListener; `sender` is not used.
    static void RegisterListener(engine::Component* sender, EventID eventID, const EventCallback& callback) {
        (void)sender;
        EventDispatcher::RegisterListener(eventID, callback);
    }
    /// EventDispatcher::RemoveListener; `sender` is not used.
    static void RemoveListener(engine::Component* sender, EventID eventID, const EventCallback& callback) {
        (void)sender;
        EventDispatcher::RemoveListener(eventID, callback);
    }
    /// Posts with `sender` as the sender.
    static void PostEvent(engine::Component* sender, EventID eventID, const std::any& param) {
        EventDispatcher::PostEvent(eventID, sender, param);
    }
    /// Posts with `sender` as the sender and no value.
    static void PostEvent(engine::Component* sender, EventID eventID) {
        EventDispatcher::PostEvent(eventID, sender, std::any{});
    }
};

}  // namespace starlock
