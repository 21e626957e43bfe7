#include "framework/EventDispatcher.hpp"

#include <algorithm>
#include <deque>
#include <exception>
#include <functional>
#include <string>

#include "engine/Log.hpp"

namespace starlock {

using engine::Log;

std::map<EventID, std::vector<EventCallback>>& EventDispatcher::Table() {
    static std::map<EventID, std::vector<EventCallback>> table;
    return table;
}

void EventDispatcher::RegisterListener(EventID eventID, const EventCallback& callback) {
    Table()[eventID].push_back(callback);
}

void EventDispatcher::RemoveListener(EventID eventID, const EventCallback& callback) {
    auto& table = Table();
    auto it = table.find(eventID);
    if (it == table.end()) {
        Log::Warning("RemoveListener, event : " + ToString(eventID) + ", no listener found");
        return;
    }
    auto& list = it->second;
    for (auto c = list.begin(); c != list.end(); ++c) {
        if (*c == callback) {
            list.erase(c);
            break;
        }
    }
    if (list.empty()) table.erase(it);
}

namespace {

/// How often `callback` is in `list`.
long Occurrences(const std::vector<EventCallback>& list, const EventCallback& callback,
                 std::vector<EventCallback>::size_type from = 0) {
    return std::count(list.begin() + static_cast<std::ptrdiff_t>(from), list.end(), callback);
}

/// The listener lists of the posts under way (a listener may post again), one per depth; their
/// room is kept, so a post in play allocates nothing. A deque: a deeper list never moves the
/// others.
struct Snapshots {
    // Made with room for posts four deep, so that even the first post of a run allocates nothing.
    Snapshots() {
        for (int i = 0; i < 4; ++i) lists.emplace_back().reserve(64);
    }
    std::deque<std::vector<EventCallback>> lists;
    size_t depth = 0;
};
// Made as the program starts, not on the first post (a level's first coin).
Snapshots g_snapshots;
Snapshots& TheSnapshots() {
    return g_snapshots;
}
class SnapshotLease {
public:
    explicit SnapshotLease(const std::vector<EventCallback>& from) : _s(TheSnapshots()) {
        if (_s.lists.size() <= _s.depth) _s.lists.emplace_back().reserve(64);
        _list = &_s.lists[_s.depth++];
        _list->assign(from.begin(), from.end());
    }
    ~SnapshotLease() {
        _list->clear();
        --_s.depth;
    }
    SnapshotLease(const SnapshotLease&) = delete;
    SnapshotLease& operator=(const SnapshotLease&) = delete;
    const std::vector<EventCallback>& list() const { return *_list; }

private:
    Snapshots& _s;
    std::vector<EventCallback>* _list;
};

}  // namespace

void EventDispatcher::PostEvent(EventID eventID, engine::Component* sender, const std::any& param) {
    auto& table = Table();
    auto it = table.find(eventID);
    if (it == table.end()) {
        // A level posts UpdateData as it starts and when it pays, with no coin label on screen.
        if (!IsRefreshNotice(eventID))
            Log::Warning("PostEvent, event : " + ToString(eventID) + ", no listener for this event");
        return;
    }
    // The listeners of this post are those registered when it began, in order. A callback may
    // add listeners (they hear the next post) or remove any listener, itself included: one
    // removed before its turn is not called, and no other is skipped.
    const SnapshotLease snapshot(it->second);
    const std::vector<EventCallback>& listeners = snapshot.list();
    for (size_t i = 0; i < listeners.size(); ++i) {
        const EventCallback& callback = listeners[i];
        it = table.find(eventID);
        if (it == table.end()) return;
        // Still registered as often as it is still due in this post (a callback may be
        // registered more than once; a removal takes one copy).
        if (Occurrences(it->second, callback) < Occurrences(listeners, callback, i)) continue;
        std::string error;
        bool failed = false;
        if (callback.targetDestroyed()) {
            // Calling into a freed object is not an option in C++: treat it as a failing call.
            failed = true;
            error = "the listener's object has been destroyed";
        } else {
            try {
                callback(sender, param);
            } catch (const std::bad_function_call&) {
                failed = true;
                error = "the listener is empty";
            } catch (const std::exception& e) {
                failed = true;
                error = e.what();
            } catch (...) {
                failed = true;
                error = "unknown error";
            }
        }
        if (!failed) continue;
        Log::Warning("Error when PostEvent : " + ToString(eventID) + ", message : " + error);
        it = table.find(eventID);
        if (it == table.end()) return;
        auto& list = it->second;
        if (auto c = std::find(list.begin(), list.end(), callback); c != list.end()) list.erase(c);
        if (list.empty()) {
            table.erase(it);
            return;
        }
    }
}

void EventDispatcher::RemoveRedundancies() {
    auto& table = Table();
    for (auto& [id, list] : table) {
        for (int i = static_cast<int>(list.size()) - 1; i >= 0; --i) {
            const auto& c = list[static_cast<size_t>(i)];
            if (c.empty() || c.targetDestroyed()) list.erase(list.begin() + i);
        }
    }
    std::erase_if(table, [](const auto& entry) { return entry.second.empty(); });
}

void EventDispatcher::ClearAllListener() {
    Table().clear();
}

bool EventDispatcher::HasListeners(EventID eventID) {
    return Table().count(eventID) != 0;
}

int EventDispatcher::ListenerCount(EventID eventID) {
    auto it = Table().find(eventID);
    return it == Table().end() ? 0 : static_cast<int>(it->second.size());
}

}  // namespace starlock
