#include "level/RegisterLevel.hpp"

#include "engine/Registry.hpp"
#include "level/CameraBounds.hpp"
#include "level/CheckPoint.hpp"
#include "level/CheckPointRB5.hpp"
#include "level/DeadEffect.hpp"
#include "level/DiePlayerOnWater.hpp"
#include "level/FlipLeftRight.hpp"
#include "level/HealthManager.hpp"
#include "level/HurtPlayerOnContact.hpp"
#include "level/HurtPlayerOnContactTrigger.hpp"
#include "level/InputSelectVertical.hpp"
#include "level/InputSelectVertical_Mobile.hpp"
#include "level/LevelManager.hpp"
#include "level/PlayerControl.hpp"
#include "level/PlayerController.hpp"
#include "level/SetupLevel.hpp"
#include "level/SpriteSwitch.hpp"

namespace starlock {

void RegisterLevel(engine::Registry& registry) {
    registry.Register<LevelManager>("LevelManager");
    registry.Register<SetupLevel>("SetupLevel");
    registry.Register<CameraBounds>("CameraBounds");
    registry.Register<PlayerController>("PlayerController");
    registry.Register<PlayerControl>("PlayerControl");
    registry.Register<InputSelectVertical>("InputSelectVertical");
    registry.Register<InputSelectVertical_Mobile>("InputSelectVertical_Mobile");
    registry.Register<SpriteSwitch>("SpriteSwitch");
    registry.Register<FlipLeftRight>("FlipLeftRight");
    registry.Register<HealthManager>("HealthManager");
    registry.Register<HurtPlayerOnContact>("HurtPlayerOnContact");
    registry.Register<HurtPlayerOnContactTrigger>("HurtPlayerOnContactTrigger");
    registry.Register<DiePlayerOnWater>("DiePlayerOnWater");
    registry.Register<CheckPoint>("CheckPoint");
    registry.Register<CheckPointRB5>("CheckPointRB5");
    registry.Register<DeadEffect>("DeadEffect");
}

}  // namespace starlock
