#pragma once

#include <vector>

#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"
#include "engine/GameObject.hpp"

namespace engine {
class Collider2D;
}

namespace starlock {

/// A bridge of planks that collapses plank by plank once the player steps onto it.
/// Each plank carries a non-dynamic Rigidbody2D in the scene; falling makes it dynamic.
class Bridge final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<Bridge>& f) {
        f("bridgeObject", &Bridge::bridgeObject).Doc("the planks, in the order they fall");
        f("time", &Bridge::time)
            .Unit("s")
            .Range(0, 600)
            .Doc("game time before each plank falls (the first falls `time` after the entry)");
    }

    /// The planks, in the order they fall.
    std::vector<engine::Ref<engine::GameObject>> bridgeObject;
    /// Seconds of game time before each plank falls (the first falls `time` after the entry).
    float time = 0.5f;

    /// Every entry of an object tagged "Player" starts another collapse run.
    void OnTriggerEnter2D(engine::Collider2D* other) override;

private:
    engine::Coroutine Collapse();
};

}  // namespace starlock
