#pragma once
/// Water that takes hearts from the player on contact, without sound or knock-back.

#include "engine/Behaviour.hpp"
#include "engine/Collision2D.hpp"
#include "engine/Fields.hpp"

namespace starlock {

/// When a solid contact with the object named "Player" begins: takes `damageToGive` hearts and
/// clears the player's knockFromRight. Plays no sound and starts no knock-back.
class DiePlayerOnWater final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<DiePlayerOnWater>& f) {
        f("damageToGive", &DiePlayerOnWater::damageToGive)
            .Unit("hearts")
            .Range(0, 100)
            .Doc("hearts taken per contact");
    }

    /// Hearts taken per contact.
    int damageToGive = 1;

    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};

}  // namespace starlock
