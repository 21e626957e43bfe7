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
    registry.Register<OffsetScroller>("OffsetScroller");
    registry.Register<BackgroundScroll>("BackgroundScroll");
    registry.Register<Background_Parallax>("Background_Parallax");
    registry.Register<ConstantScroll>("ConstantScroll");
    registry.Register<ScrollWithTransform>("ScrollWithTransform");
    registry.Register<ScrollSpeedSlider>("ScrollSpeedSlider");
    registry.Register<FadeGround>("FadeGround");
    registry.Register<SoundFadeDistance>("SoundFadeDistance");
    registry.Register<HiDpiExample>("HiDpiExample");
    registry.Register<EnergyAnim>("EnergyAnim");
    registry.Register<GuiBays>("GuiBays");
}

}  // namespace starlock
