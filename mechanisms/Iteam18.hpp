#pragma once
/// A prop that drops itself and a second body once the player touches it.

#include "engine/Behaviour.hpp"
#include "engine/Collision2D.hpp"
#include "engine/Fields.hpp"
#include "engine/Object.hpp"
#include "engine/Rigidbody2D.hpp"

namespace starlock {

/// When a solid contact with something tagged "Player" begins, makes its own body and
/// `targetBody` dynamic: both fall under gravity from then on.
class Iteam18 final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<Iteam18>& f) {
        f("myBody", &Iteam18::myBody).State().Doc("its own body, taken at creation");
        f("targetBody", &Iteam18::targetBody).Doc("the second body that drops with it (may be empty)");
    }

    /// Its own body, taken at creation.
    engine::Ref<engine::Rigidbody2D> myBody;
    /// The second body that drops with it (may be empty).
    engine::Ref<engine::Rigidbody2D> targetBody;

    void Awake() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};

}  // namespace starlock
