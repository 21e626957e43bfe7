#pragma once
/// A cloud that bobs gently up and down.

#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"

namespace starlock {

/// Every frame moves its object up by sin(game time) × `scale`, per 60 Hz frame (a frame of
/// another length moves it in proportion), so it rises for about 3.1 s and sinks for as long.
class CloudMovement final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<CloudMovement>& f) {
        f("scale", &CloudMovement::scale)
            .Unit("units/frame")
            .Range(-10, 10)
            .Doc("distance per 60 Hz frame at the top of the swing");
    }

    /// World units per 60 Hz frame at the top of the swing.
    float scale = 0.0005f;

    void Update() override;
};

}  // namespace starlock
