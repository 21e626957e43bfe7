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
        f("left", &CameraBounds::left);
        f("right", &CameraBounds::right);
    }

    /// Leftmost world x of the level.
    float left = -10;
    /// Rightmost world x of the level.
    float right = 10;
};

}  // namespace starlock
