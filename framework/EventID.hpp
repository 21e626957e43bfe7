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

/// The event's name as the log writes it ("CollectStar"); the number for unnamed values.
std::string ToString(EventID id);

}  // namespace starlock
