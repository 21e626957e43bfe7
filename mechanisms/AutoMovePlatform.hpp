#pragma once

#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"
#include "engine/Object.hpp"
#include "engine/Transform.hpp"

namespace starlock {

/// Moves its own object to `endPos` and back forever, linearly, `durationTime` each way, after
/// a first delay of `delayTime`.
class AutoMovePlatform final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<AutoMovePlatform>& f) {
        f("endPos", &AutoMovePlatform::endPos).Doc("where the platform goes");
        f("delayTime", &AutoMovePlatform::delayTime).Unit("s").Range(0, 600).Doc("wait before the move");
        f("durationTime", &AutoMovePlatform::durationTime).Unit("s").Range(0, 600).Doc("time the move takes");
    }

    engine::Ref<engine::Transform> endPos;
    float delayTime = 0.0f;
    float durationTime = 2.0f;

    void Start() override;
};

}  // namespace starlock
