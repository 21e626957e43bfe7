#pragma once

#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"
#include "engine/Object.hpp"
#include "engine/Transform.hpp"

namespace starlock {

/// Spins `ItemGraphics` about its own z axis at `RotateSpeed` degrees per second
/// (counter-clockwise for positive values) while enabled: pickups, keys, decorations.
class Rotate_Object final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<Rotate_Object>& f) {
        f("RotateSpeed", &Rotate_Object::RotateSpeed)
            .Unit("deg/s")
            .Range(-100000, 100000)
            .Doc("spin of ItemGraphics");
        f("ItemGraphics", &Rotate_Object::ItemGraphics).Doc("the drawn part that spins");
    }

    int RotateSpeed = 90;
    engine::Ref<engine::Transform> ItemGraphics;

    void Update() override;
};

}  // namespace starlock
