#include "level/RegisterLevel.hpp"

#include "engine/Registry.hpp"
#include "level/CameraBounds.hpp"
#include "level/CameraController.hpp"
#include "level/CameraFollow.hpp"
#include "level/CheckPoint.hpp"
#include "level/CheckPointRB5.hpp"
#include "level/CollectKey.hpp"
#include "level/CollisionDetect.hpp"
#include "level/DeadEffect.hpp"
#include "level/DebugPlayer.hpp"
#include "level/DiePlayerOnWater.hpp"
#include "level/DisableBoundCollision.hpp"
#include "level/DisableCollision.hpp"
#include "level/EventOpenDoorKey.hpp"
#include "level/Flag.hpp"
#include "level/FlipLeftRight.hpp"
#include "level/GlitchedCharacter.hpp"
#include "level/HealthManager.hpp"
#include "level/HurtPlayerOnContact.hpp"
#include "level/HurtPlayerOnContactTrigger.hpp"
#include "level/InputSelectVertical.hpp"
#include "level/InputSelectVertical_Mobile.hpp"
#include "level/KeyHint.hpp"
#include "level/LevelManager.hpp"
#include "level/ModifyPlayerRigidbody.hpp"
#include "level/OnScreenButton.hpp"
#include "level/PauseGame.hpp"
#include "level/Platform.hpp"
#include "level/PlayerControl.hpp"
#include "level/PlayerController.hpp"
#include "level/ResetObjectsPositionL2.hpp"
#include "level/RunRecorder.hpp"
#include "level/SetupLevel.hpp"
#include "level/SpriteSwitch.hpp"
#include "level/WorldEntity.hpp"

namespace starlock {

void RegisterLevel(engine::Registry& registry) {
    registry.Register<LevelManager>("LevelManager");
    registry.Register<PauseGame>("PauseGame");
    registry.Register<RunRecorder>("RunRecorder");
    registry.Register<OnScreenButton>("OnScreenButton");
    registry.Register<KeyHint>("KeyHint");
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
    registry.Register<CameraController>("CameraController");
    registry.Register<CameraFollow>("CameraFollow");
    registry.Register<Platform>("Platform");
    registry.Register<WorldEntity>("WorldEntity");
    registry.Register<CollectKey>("CollectKey");
    registry.Register<EventOpenDoorKey>("EventOpenDoorKey");
    registry.Register<CollisionDetect>("CollisionDetect");
    registry.Register<DisableCollision>("DisableCollision");
    registry.Register<ResetObjectsPositionL2>("ResetObjectsPositionL2");
    registry.Register<Flag>("Flag");
    registry.Register<DisableBoundCollision>("DisableBoundCollision");
    registry.Register<ModifyPlayerRigidbody>("ModifyPlayerRigidbody");
    registry.Register<GlitchedCharacter>("GlitchedCharacter");
    registry.Register<DebugPlayer>("DebugPlayer");
}

}  // namespace starlock
