#pragma once
/// The game-wide events of the event bus.

#include <cstdint>
#include <string>

namespace starlock {

/// Game-wide event identifiers; the values are part of the game's data and never change.
enum class EventID : std::int32_t {
    /// Stored progress (coins, hearts, lives) changed; labels showing stored values refresh.
    UpdateData = 0,
    /// Reserved: nothing posts or listens to it.
    RevivePlayer = 1,
    /// The player picked up one star.
    CollectStar = 2,
};

/// True for events that only ask listeners to refresh what they show (UpdateData): a scene
/// that shows none of those values has nobody to hear them, which is normal play, so a post
/// that nobody hears is not logged. Every other event warns when nobody listens.
inline bool IsRefreshNotice(EventID id) {
    return id == EventID::UpdateData;
}

/// The event's name as the log writes it ("CollectStar"); the number for unnamed values.
std::string ToString(EventID id);

}  // namespace starlock
