#include "app/GameTypes.hpp"

#include "engine/Platform.hpp"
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

void ResetSharedState() {
    // Every type names its run-wide state's reset beside its registration; registering again
    // is harmless, and makes sure a reset runs even before the first scene of a run.
    engine::Registry& registry = engine::Registry::Instance();
    engine::RegisterCoreTypes(registry);
    engine::platform::RegisterEngineTypes(registry);
    RegisterGameTypes(registry);
    registry.ResetShared();
}

}  // namespace starlock
