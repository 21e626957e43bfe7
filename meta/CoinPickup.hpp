#pragma once

#include <string>

#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"

namespace engine {
class Collider2D;
}

namespace starlock {

/// The collectible star of a level. When the player walks into its trigger it bursts into
/// sparkles, scores, plays "star", tells the level (CollectStar), disappears and is remembered
/// in the attempt so that a revived level hides it again.
class CoinPickup final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<CoinPickup>& f) {
        f("CoinID", &CoinPickup::CoinID)
            .Unit("none")
            .Range(0, 1000)
            .Doc("the star's number within its level (SetupLevel numbers them)");
        f("pointToAdd", &CoinPickup::pointToAdd)
            .Unit("points")
            .Range(0, 1000000)
            .Doc("added to the level score on pickup");
        f("starsParticle", &CoinPickup::starsParticle)
            .Doc("template (asset path) of the sparkles placed where the star was taken; empty for none");
    }

    /// The star's number within its level (SetupLevel numbers them).
    int CoinID = 0;
    /// Added to the level score on pickup.
    int pointToAdd = 50;
    /// Template (asset path) of the sparkles placed where the star was taken; empty for none.
    std::string starsParticle;

    /// Only something that carries a PlayerController takes the star; anything else passes.
    /// Reads the sparkle template while the level loads, so that taking the star in play does
    /// not parse it.
    void Awake() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

    /// True once the star has been taken (it is destroyed at the end of that frame).
    bool taken() const { return _taken; }

private:
    bool _taken = false;
};

}  // namespace starlock
