#include "level/RegisterLevel.hpp"

#include "engine/Registry.hpp"

namespace starlock {

void RegisterLevel(engine::Registry& registry) {
    (void)registry;
}

}  // namespace starlock
