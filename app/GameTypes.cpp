#include "app/GameTypes.hpp"

#include "engine/Registry.hpp"

namespace starlock {

void RegisterGameTypes(engine::Registry& registry) {
    // Each folder of the game adds its own list here as it is built.
    (void)registry;
}

}  // namespace starlock
