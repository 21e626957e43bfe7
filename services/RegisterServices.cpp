#include "services/RegisterServices.hpp"

#include "engine/Registry.hpp"
#include "services/API.hpp"

namespace starlock {

void RegisterServices(engine::Registry& registry) {
    registry.Register<API>("API");
}

}  // namespace starlock
