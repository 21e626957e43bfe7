/*
 * Makes ContentMgr known to the engine's registry under the name "ContentMgr".
 */
#include "hazards/RegisterHazards.hpp"

#include "engine/Registry.hpp"
#include "hazards/ContentMgr.hpp"

namespace starlock {

void RegisterHazards(engine::Registry& registry) {
    registry.Register<ContentMgr>("ContentMgr");
}

}  // namespace starlock
