#include "framework/RegisterFramework.hpp"

#include "engine/Registry.hpp"

namespace starlock {

void RegisterFramework(engine::Registry& registry) {
    (void)registry;
}

}  // namespace starlock
