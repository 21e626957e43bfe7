#include "app/GameTypes.hpp"

#include "engine/Registry.hpp"
#include "framework/RegisterFramework.hpp"
#include "hazards/RegisterHazards.hpp"
#include "level/RegisterLevel.hpp"
#include "mechanisms/RegisterMechanisms.hpp"
#include "meta/RegisterMeta.hpp"
#include "scenery/RegisterScenery.hpp"
#include "services/RegisterServices.hpp"

namespace starlock {

void RegisterGameTypes(engine::Registry& registry) {
    RegisterFramework(registry);
    RegisterLevel(registry);
    RegisterMeta(registry);
    RegisterServices(registry);
    RegisterMechanisms(registry);
    RegisterHazards(registry);
    RegisterScenery(registry);
}

}  // namespace starlock
