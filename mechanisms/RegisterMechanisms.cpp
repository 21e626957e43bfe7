#include "mechanisms/RegisterMechanisms.hpp"

#include "engine/Registry.hpp"

namespace starlock {

void RegisterMechanisms(engine::Registry& registry) {
    (void)registry;
}

}  // namespace starlock
