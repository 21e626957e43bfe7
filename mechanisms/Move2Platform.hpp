#pragma once

#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"
#include "engine/Object.hpp"
#include "engine/Transform.hpp"

namespace starlock {

/// On a lever: while it is turned positive, slides `platform1` towards `pos1` and `platform2`
/// towards `pos2` at `speed`. Otherwise nothing moves: the platforms stay where they got to.
class Move2Platform final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<Move2Platform>& f) {
        f("platform1", &Move2Platform::platform1).Doc("first platform moved");
        f("platform2", &Move2Platform::platform2).Doc("second platform moved");
        f("pos1", &Move2Platform::pos1).Doc("where the first platform goes");
        f("pos2", &Move2Platform::pos2).Doc("where the second platform goes");
        f("speed", &Move2Platform::speed).Unit("units/s").Range(0, 1000).Doc("speed of the platforms");
    }

    engine::Ref<engine::Transform> platform1, platform2, pos1, pos2;
    float speed = 2.0f;

    void Update() override;
};

}  // namespace starlock
