/*
 * Registers no scenery type; the registry is left exactly as it came.
 */
#include "scenery/RegisterScenery.hpp"

#include "engine/Registry.hpp"

namespace starlock {

void RegisterScenery(engine::Registry& registry) {
    (void)registry;
}

}  // namespace starlock
