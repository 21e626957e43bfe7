#pragma once
/// Water that takes hearts from the player on contact, without sound or knock-back.

#include "engine/Behaviour.hpp"
#include "engine/Collision2D.hpp"
#include "engine/Fields.hpp"

namespace starlock {

using namespace engine;

/// When a solid contact with the object named "Player" begins: takes `damageToGive` hearts and
/// clears the player's knockFromRight. Plays no sound and starts no knock-back.
class DiePlayerOnWater final : public Behaviour {
public:
    static void Describe(Fields<DiePlayerOnWater>& f) { f("damageToGive", &DiePlayerOnWater::damageToGive); }

    /// Hearts taken per contact.
    int damageToGive = 1;

    void OnCollisionEnter2D(const Collision2D& collision) override;
};

}  // namespace starlock
