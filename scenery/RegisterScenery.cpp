/*
 * Hands the scenery component types to the caller's registry, one Register call per type.
 * EnergyAnim and GuiBays do nothing themselves but are registered too, since scenes may hold them.
 * A new component of this folder needs both its include above and its own line in the function.
 */
#include "scenery/RegisterScenery.hpp"

#include "engine/Registry.hpp"
#include "scenery/BackgroundScroll.hpp"
#include "scenery/Background_Parallax.hpp"
#include "scenery/ConstantScroll.hpp"
#include "scenery/EnergyAnim.hpp"
#include "scenery/FadeGround.hpp"
#include "scenery/GuiBays.hpp"
#include "scenery/HiDpiExample.hpp"
#include "scenery/OffsetScroller.hpp"
#include "scenery/ScrollSpeedSlider.hpp"
#include "scenery/ScrollWithTransform.hpp"
#include "scenery/SoundFadeDistance.hpp"

namespace starlock {

void RegisterScenery(engine::Registry& registry) {
    registry.Register<OffsetScroller>();
    registry.Register<BackgroundScroll>();
    registry.Register<Background_Parallax>();
    registry.Register<ConstantScroll>();
    registry.Register<ScrollWithTransform>();
    registry.Register<ScrollSpeedSlider>();
    registry.Register<FadeGround>();
    registry.Register<SoundFadeDistance>();
    registry.Register<HiDpiExample>();
    registry.Register<EnergyAnim>();
    registry.Register<GuiBays>();
}

}  // namespace starlock
