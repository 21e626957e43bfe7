#include "services/RegisterServices.hpp"

#include "engine/Registry.hpp"

namespace starlock {

void RegisterServices(engine::Registry& registry) {
    (void)registry;
}

}  // namespace starlock
