#pragma once
/// A testing aid that cycles through the scenes of the build list.

#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"

namespace starlock {

/// While the space key is held, loads the scene at the next position of the build list:
/// positions 0 to 8 go to the next one, 9 goes back to 0, any other position does nothing.
class PlayerControl final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<PlayerControl>&) {}

    /// The build-list position the space key leads to from `index`, or -1 for none.
    static int NextSceneIndex(int index);

    void Update() override;
};

}  // namespace starlock
