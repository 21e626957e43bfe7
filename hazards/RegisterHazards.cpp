#include "hazards/RegisterHazards.hpp"

#include "engine/Registry.hpp"

namespace starlock {

void RegisterHazards(engine::Registry& registry) {
    (void)registry;
}

}  // namespace starlock
