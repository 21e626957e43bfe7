#include "services/RegisterServices.hpp"

#include "engine/Registry.hpp"
#include "services/API.hpp"
#include "services/splControl.hpp"

namespace starlock {

void RegisterServices(engine::Registry& registry) {
    registry.Register<API>("API");
    registry.Register<splControl>("splControl");
}

}  // namespace starlock
