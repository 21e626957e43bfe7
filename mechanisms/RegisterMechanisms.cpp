#include "mechanisms/RegisterMechanisms.hpp"

#include "engine/Registry.hpp"
#include "mechanisms/AutoMovePlatform.hpp"
#include "mechanisms/Bounce.hpp"
#include "mechanisms/BoxMoving.hpp"
#include "mechanisms/BreakHingeJoint.hpp"
#include "mechanisms/Bridge.hpp"
#include "mechanisms/ButtonRotate.hpp"
#include "mechanisms/ButtonSounds.hpp"
#include "mechanisms/CanGat1.hpp"
#include "mechanisms/ChainMove.hpp"
#include "mechanisms/CheckMove.hpp"
#include "mechanisms/CheckRotation.hpp"
#include "mechanisms/ChessController.hpp"
#include "mechanisms/CrateSounds.hpp"
#include "mechanisms/Door.hpp"
#include "mechanisms/FixedWheelController.hpp"
#include "mechanisms/GetTranform.hpp"
#include "mechanisms/Iteam18.hpp"
#include "mechanisms/IteamLac.hpp"
#include "mechanisms/LeverSounds.hpp"
#include "mechanisms/Move2Platform.hpp"
#include "mechanisms/Move2Platform1.hpp"
#include "mechanisms/MoveForSecon.hpp"
#include "mechanisms/MoveItem.hpp"
#include "mechanisms/MoveLever.hpp"
#include "mechanisms/MoveObj.hpp"
#include "mechanisms/MovePlatform1.hpp"
#include "mechanisms/MoveRotate.hpp"
#include "mechanisms/MoveSounds.hpp"
#include "mechanisms/MovingPlatform.hpp"
#include "mechanisms/MvPlatformVisiblePoints.hpp"
#include "mechanisms/PlanetMovement.hpp"
#include "mechanisms/PlankSounds.hpp"
#include "mechanisms/PlatformFallDown.hpp"
#include "mechanisms/PushButton.hpp"
#include "mechanisms/PushButton01.hpp"
#include "mechanisms/PushButton02.hpp"
#include "mechanisms/PushButton03.hpp"
#include "mechanisms/PushButton04.hpp"
#include "mechanisms/PushButton05.hpp"
#include "mechanisms/PushButton06.hpp"
#include "mechanisms/PushButton07.hpp"
#include "mechanisms/PushButton08.hpp"
#include "mechanisms/PushButtonUp.hpp"
#include "mechanisms/RopeElevator.hpp"
#include "mechanisms/RopeMove.hpp"
#include "mechanisms/RotateByAngle.hpp"
#include "mechanisms/Rotate_Object.hpp"
#include "mechanisms/ScreenFollower.hpp"
#include "mechanisms/SetParent.hpp"
#include "mechanisms/SilkCheck.hpp"
#include "mechanisms/gatCan.hpp"
#include "mechanisms/parentess.hpp"
#include "mechanisms/phanLuc.hpp"

namespace starlock {

void RegisterMechanisms(engine::Registry& registry) {
    registry.Register<Door>("Door");
    registry.Register<Bridge>("Bridge");
    registry.Register<BreakHingeJoint>("BreakHingeJoint");
    registry.Register<ChessController>("ChessController");
    registry.Register<ScreenFollower>("ScreenFollower");
    registry.Register<PushButton>("PushButton");
    registry.Register<PushButton01>("PushButton01");
    registry.Register<PushButton02>("PushButton02");
    registry.Register<PushButton03>("PushButton03");
    registry.Register<PushButton04>("PushButton04");
    registry.Register<PushButton05>("PushButton05");
    registry.Register<PushButton06>("PushButton06");
    registry.Register<PushButton07>("PushButton07");
    registry.Register<PushButton08>("PushButton08");
    registry.Register<PushButtonUp>("PushButtonUp");
    registry.Register<ButtonRotate>("ButtonRotate");
    registry.Register<ButtonSounds>("ButtonSounds");
    registry.Register<CanGat1>("CanGat1");
    registry.Register<gatCan>("gatCan");
    registry.Register<MoveLever>("MoveLever");
    registry.Register<CheckRotation>("CheckRotation");
    registry.Register<CrateSounds>("CrateSounds");
    registry.Register<RotateByAngle>("RotateByAngle");
    registry.Register<Rotate_Object>("Rotate_Object");
    registry.Register<MovingPlatform>("MovingPlatform");
    registry.Register<MovePlatform1>("MovePlatform1");
    registry.Register<AutoMovePlatform>("AutoMovePlatform");
    registry.Register<MoveForSecon>("MoveForSecon");
    registry.Register<ChainMove>("ChainMove");
    registry.Register<MoveRotate>("MoveRotate");
    registry.Register<LeverSounds>("LeverSounds");
    registry.Register<MoveSounds>("MoveSounds");
    registry.Register<CheckMove>("CheckMove");
    registry.Register<MoveObj>("MoveObj");
    registry.Register<PlatformFallDown>("PlatformFallDown");
    registry.Register<Move2Platform>("Move2Platform");
    registry.Register<Move2Platform1>("Move2Platform1");
    registry.Register<MoveItem>("MoveItem");
    registry.Register<SetParent>("SetParent");
    registry.Register<GetTranform>("GetTranform");
    registry.Register<parentess>("parentess");
    registry.Register<MvPlatformVisiblePoints>("MvPlatformVisiblePoints");
    registry.Register<RopeElevator>("RopeElevator");
    registry.Register<FixedWheelController>("FixedWheelController");
    registry.Register<RopeMove>("RopeMove");
    registry.Register<SilkCheck>("SilkCheck");
    registry.Register<BoxMoving>("BoxMoving");
    registry.Register<Bounce>("Bounce");
    registry.Register<Iteam18>("Iteam18");
    registry.Register<IteamLac>("IteamLac");
    registry.Register<phanLuc>("phanLuc");
    registry.Register<PlanetMovement>("PlanetMovement");
    registry.Register<PlankSounds>("PlankSounds");
}

}  // namespace starlock
