/*
 * Turns an event id into its log text: the name for a listed value, otherwise the number in
 * decimal.
 */
#include "framework/EventID.hpp"

namespace starlock {

std::string ToString(EventID id) {
    switch (id) {
        case EventID::UpdateData:
            return "UpdateData";
        case EventID::RevivePlayer:
            return "RevivePlayer";
        case EventID::CollectStar:
            return "CollectStar";
    }
    return std::to_string(static_cast<std::int32_t>(id));
}

}  // namespace starlock
