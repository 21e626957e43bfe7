#pragma once
/// The left and right boundary values of a level's camera.

#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"

namespace starlock {

/// Holds the world x values between which a level's camera may show the level. SetupLevel moves
/// the level's invisible side walls onto them.
class CameraBounds final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<CameraBounds>& f) {
        f("left", &CameraBounds::left).Unit("units").Doc("leftmost world x of the level");
        f("right", &CameraBounds::right).Unit("units").Doc("rightmost world x of the level");
    }

    /// Leftmost world x of the level.
    float left = -10;
    /// Rightmost world x of the level.
    float right = 10;
};

}  // namespace starlock
