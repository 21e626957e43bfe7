#pragma once
/// The refill page's offers (a life for a video, lives for coins) can be pressed only while a life
/// is missing: at full lives they are switched off, so that no video or coins are spent for
/// nothing, and the page's lives timer says "full".

#include <vector>

#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"
#include "engine/GameObject.hpp"
#include "engine/LivesStore.hpp"
#include "engine/Selectable.hpp"

namespace starlock {

class RefillOffers final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<RefillOffers>& f) {
        f("offers", &RefillOffers::offers).Doc("the offer buttons");
        f("livesManager", &RefillOffers::livesManager)
            .Doc("the lives store (found in the scene when not set)");
        f("whenFull", &RefillOffers::whenFull)
            .Doc("gets the focus when an offer that had it is switched off (the page's close button)");
    }

    /// The offer buttons.
    std::vector<engine::Ref<engine::Selectable>> offers;
    /// The lives store (found in the scene when not set).
    engine::Ref<engine::LivesStore> livesManager;
    /// Gets the keyboard focus when an offer that had it is switched off (the page's close button).
    engine::Ref<engine::GameObject> whenFull;

    void OnEnable() override { Refresh(); }
    void Update() override { Refresh(); }

private:
    void Refresh();
};

}  // namespace starlock
