#pragma once
/// The two buttons of "RatePage": rate now (coins, the store page, never asked again) or later.

#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"

namespace starlock {

class RatePanel final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<RatePanel>& f) {
        f.Method("btnYesRate", &RatePanel::btnYesRate);
        f.Method("btnLaterRate", &RatePanel::btnLaterRate);
    }
    void btnYesRate();
    void btnLaterRate();
};

}  // namespace starlock
