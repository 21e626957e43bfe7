#pragma once
/// A loading overlay that hides itself 20 s of game time after each time it is shown.

#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"

namespace starlock {

class LoadingPanel final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<LoadingPanel>& f) {
        f.Method("DeactiveAuto", &LoadingPanel::DeactiveAuto);
    }
    void OnEnable() override {
        Invoke([this] { DeactiveAuto(); }, 20.0f, "DeactiveAuto");
    }
    void DeactiveAuto() { gameObject()->SetActive(false); }
};

}  // namespace starlock
