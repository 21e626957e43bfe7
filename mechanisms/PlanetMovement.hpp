#pragma once
/// A background body (a planet, a moon) that turns as its layer of the backdrop scrolls.

#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"

namespace starlock {

/// After every frame, turns its object about its own y axis by the scroll of its backdrop layer
/// for the input `rotationSpeed` x the smoothed frame time: the layer's scroll is that input
/// times `layerSpeed`, so it turns `rotationSpeed` x `layerSpeed` degrees per second.
class PlanetMovement final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<PlanetMovement>& f) {
        f("rotationSpeed", &PlanetMovement::rotationSpeed)
            .Unit("1/s")
            .Range(-100000, 100000)
            .Doc("scroll input per second fed to its layer");
        f("layerSpeed", &PlanetMovement::layerSpeed)
            .Unit("x")
            .Range(-10, 10)
            .Doc("how far its backdrop layer scrolls per unit of input (a far layer scrolls little)");
    }

    /// Scroll input per second fed to its layer.
    float rotationSpeed = 1000;
    /// How far its backdrop layer scrolls per unit of input (a far layer scrolls little).
    float layerSpeed = 0.02f;

    void LateUpdate() override;
};

}  // namespace starlock
