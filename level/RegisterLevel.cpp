/*
 * Hands the registry the component types of this folder in one call, so the rest of the program
 * needs only the header's single function and none of the component headers. Nothing is created
 * here: each line passes a type as a template argument, and two lines also pass a function. A new
 * component needs both its include above and a line in the list, and each type is listed once.
 */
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
    // ResetShared is passed by address and not called here, so registering leaves LevelManager's
    // state alone; when it runs is up to the registry. RunRecorder::Awake reads the static
    // LevelManager::checkRespawn, so state of that class outlives a single scene object.
    registry.Register<LevelManager>(&LevelManager::ResetShared);
    registry.Register<PauseGame>();
    registry.Register<RunRecorder>();
    registry.Register<OnScreenButton>();
    // The only other type that comes with a function: ResetDevice too is handed over uncalled.
    // Dropping the argument would still register KeyHint, but the registry would not know of the
    // function.
    registry.Register<KeyHint>(&KeyHint::ResetDevice);
    registry.Register<SetupLevel>();
    registry.Register<CameraBounds>();
    registry.Register<PlayerController>();
    registry.Register<PlayerControl>();
    registry.Register<InputSelectVertical>();
    registry.Register<InputSelectVertical_Mobile>();
    registry.Register<SpriteSwitch>();
    registry.Register<FlipLeftRight>();
    registry.Register<HealthManager>();
    registry.Register<HurtPlayerOnContact>();
    registry.Register<HurtPlayerOnContactTrigger>();
    registry.Register<DiePlayerOnWater>();
    registry.Register<CheckPoint>();
    registry.Register<CheckPointRB5>();
    registry.Register<DeadEffect>();
    registry.Register<CameraController>();
    registry.Register<CameraFollow>();
    registry.Register<Platform>();
    registry.Register<WorldEntity>();
    registry.Register<CollectKey>();
    registry.Register<EventOpenDoorKey>();
    registry.Register<CollisionDetect>();
    registry.Register<DisableCollision>();
    registry.Register<ResetObjectsPositionL2>();
    registry.Register<Flag>();
    registry.Register<DisableBoundCollision>();
    registry.Register<ModifyPlayerRigidbody>();
    registry.Register<GlitchedCharacter>();
    registry.Register<DebugPlayer>();
}

}  // namespace starlock
