#include "hazards/RegisterHazards.hpp"

#include "engine/Registry.hpp"
#include "hazards/AutoLaser.hpp"
#include "hazards/ContentMgr.hpp"
#include "hazards/LaseTweenning.hpp"
#include "hazards/LaserDetect.hpp"
#include "hazards/Tess.hpp"
#include "hazards/TessLaze.hpp"
#include "hazards/tia.hpp"

namespace starlock {

void RegisterHazards(engine::Registry& registry) {
    registry.Register<ContentMgr>("ContentMgr");
    registry.Register<LaserDetect>("LaserDetect");
    registry.Register<AutoLaser>("AutoLaser");
    registry.Register<LaseTweenning>("LaseTweenning");
    registry.Register<tia>("tia");
    registry.Register<Tess>("Tess");
    registry.Register<TessLaze>("TessLaze");
}

}  // namespace starlock
