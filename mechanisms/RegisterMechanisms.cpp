/*
 * Hands the mechanism behaviours to the engine's registry, one call per concrete class, with the
 * class given as the template argument. The function creates no behaviours and keeps no state of
 * its own; everything goes into the registry passed in by reference. Because each class is named
 * at compile time, its header has to be included above, so a new mechanism in this list takes both
 * an include and a call.
 */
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
    registry.Register<Door>();
    registry.Register<Bridge>();
    registry.Register<BreakHingeJoint>();
    registry.Register<ChessController>();
    registry.Register<ScreenFollower>();
    // PushButtonBase has no entry of its own: its constructor is protected and needs a Kind, which
    // each derived button fills in from its public default constructor.
    registry.Register<PushButton>();
    registry.Register<PushButton01>();
    registry.Register<PushButton02>();
    registry.Register<PushButton03>();
    // Derives from PushButton02 but is entered as a type of its own; it forwards Describe with its
    // own field list type and passes its own name up for log lines.
    registry.Register<PushButton04>();
    registry.Register<PushButton05>();
    // Not a PushButtonBase despite its name: it has no trigger zone and follows the pressed flag
    // of a PushButtonUp, so it does nothing useful without one of those in the scene.
    registry.Register<PushButton06>();
    registry.Register<PushButton07>();
    registry.Register<PushButton08>();
    registry.Register<PushButtonUp>();
    registry.Register<ButtonRotate>();
    registry.Register<ButtonSounds>();
    registry.Register<CanGat1>();
    registry.Register<gatCan>();
    registry.Register<MoveLever>();
    registry.Register<CheckRotation>();
    registry.Register<CrateSounds>();
    registry.Register<RotateByAngle>();
    registry.Register<Rotate_Object>();
    registry.Register<MovingPlatform>();
    registry.Register<MovePlatform1>();
    registry.Register<AutoMovePlatform>();
    registry.Register<MoveForSecon>();
    registry.Register<ChainMove>();
    registry.Register<MoveRotate>();
    registry.Register<LeverSounds>();
    // Works beside any of the movers here, since it reads the object's world position and not the
    // mover's state.
    registry.Register<MoveSounds>();
    registry.Register<CheckMove>();
    registry.Register<MoveObj>();
    registry.Register<PlatformFallDown>();
    registry.Register<Move2Platform>();
    registry.Register<Move2Platform1>();
    registry.Register<MoveItem>();
    registry.Register<SetParent>();
    registry.Register<GetTranform>();
    registry.Register<parentess>();
    // Entered although no game behaviour uses it, as its points are path data for the level
    // editor.
    registry.Register<MvPlatformVisiblePoints>();
    registry.Register<RopeElevator>();
    registry.Register<FixedWheelController>();
    registry.Register<RopeMove>();
    registry.Register<SilkCheck>();
    // The one entry with an argument: the address of BoxMoving's ResetShared is passed along with
    // the type, and is not called here.
    registry.Register<BoxMoving>(&BoxMoving::ResetShared);
    registry.Register<Bounce>();
    registry.Register<Iteam18>();
    registry.Register<IteamLac>();
    registry.Register<phanLuc>();
    registry.Register<PlanetMovement>();
    // Looks up a Platform, a joint and a body on its own object in Start; Platform comes from the
    // level code and is not entered in this list.
    registry.Register<PlankSounds>();
}

}  // namespace starlock
