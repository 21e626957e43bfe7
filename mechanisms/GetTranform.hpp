#pragma once

#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"
#include "engine/Object.hpp"
#include "engine/Transform.hpp"

namespace starlock {

/// Two objects that turn together (two wheels naming each other as `target`): while enabled it
/// gives `target` its own world rotation every frame. A solid contact with the player enables
/// this one and disables the target's, so the one touched last leads. The contact works while
/// the behaviour is disabled too.
class GetTranform final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<GetTranform>& f) {
        f("target", &GetTranform::target).Doc("the object given this one's world rotation while enabled");
    }

    engine::Ref<engine::Transform> target;

    void Update() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};

}  // namespace starlock
