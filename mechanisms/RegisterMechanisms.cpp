#include "mechanisms/RegisterMechanisms.hpp"

#include "engine/Registry.hpp"
#include "mechanisms/BreakHingeJoint.hpp"
#include "mechanisms/Bridge.hpp"
#include "mechanisms/ChessController.hpp"
#include "mechanisms/Door.hpp"
#include "mechanisms/ScreenFollower.hpp"

namespace starlock {

void RegisterMechanisms(engine::Registry& registry) {
    registry.Register<Door>("Door");
    registry.Register<Bridge>("Bridge");
    registry.Register<BreakHingeJoint>("BreakHingeJoint");
    registry.Register<ChessController>("ChessController");
    registry.Register<ScreenFollower>("ScreenFollower");
}

}  // namespace starlock
