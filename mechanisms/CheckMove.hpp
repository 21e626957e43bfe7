#pragma once

#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"
#include "engine/Object.hpp"
#include "mechanisms/MoveRotate.hpp"

namespace starlock {

/// A zone that sets a resting roller going: when the player enters, its MoveRotate's speed
/// becomes 1, taken up the next time the roller is at one of its ends.
class CheckMove final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<CheckMove>& f) {
        f("moveRotate", &CheckMove::moveRotate).Doc("the roller set going when the player enters");
    }

    engine::Ref<MoveRotate> moveRotate;

    void OnTriggerEnter2D(engine::Collider2D* other) override;
};

}  // namespace starlock
