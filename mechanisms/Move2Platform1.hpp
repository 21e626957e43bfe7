#pragma once

#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"
#include "engine/Math.hpp"
#include "engine/Object.hpp"
#include "engine/Transform.hpp"

namespace starlock {

/// A three-lever lock: while `canGat1` is turned positive, `canGat2` negative and `canGat3`
/// positive, `platform1` and `platform2` slide to `pos1` and `pos2`; any other combination sends
/// them back to where they started. Speeds in units per second.
class Move2Platform1 final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<Move2Platform1>& f) {
        f("platform1", &Move2Platform1::platform1).Doc("first platform moved");
        f("platform2", &Move2Platform1::platform2).Doc("second platform moved");
        f("pos1", &Move2Platform1::pos1).Doc("where the first platform goes");
        f("pos2", &Move2Platform1::pos2).Doc("where the second platform goes");
        f("tranPlatforn1", &Move2Platform1::tranPlatforn1)
            .Unit("units")
            .State()
            .Doc("where the first platform started");
        f("tranPlatform2", &Move2Platform1::tranPlatform2)
            .Unit("units")
            .State()
            .Doc("where the second platform started");
        f("speed", &Move2Platform1::speed).Unit("units/s").Range(0, 1000).Doc("speed of the platforms");
        f("canGat1", &Move2Platform1::canGat1).Doc("lever that must be turned positive");
        f("canGat2", &Move2Platform1::canGat2).Doc("lever that must be turned negative");
        f("canGat3", &Move2Platform1::canGat3).Doc("lever that must be turned positive");
    }

    engine::Ref<engine::Transform> platform1, platform2, pos1, pos2;
    /// Where the two platforms started (state).
    engine::Vector3 tranPlatforn1, tranPlatform2;
    float speed = 2.0f;
    engine::Ref<engine::Transform> canGat1, canGat2, canGat3;

    void Start() override;
    void Update() override;
};

}  // namespace starlock
