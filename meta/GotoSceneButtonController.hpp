#pragma once
/// Loads the scene named GotoSceneName at once (a name outside the build list is refused with a
/// warning).

#include <string>

#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"

namespace starlock {

class GotoSceneButtonController final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<GotoSceneButtonController>& f) {
        f("GotoSceneName", &GotoSceneButtonController::GotoSceneName)
            .Doc("name of the scene the button loads");
        f.Method("OnButtonPressed", &GotoSceneButtonController::OnButtonPressed);
    }
    std::string GotoSceneName;
    void OnButtonPressed();
};

}  // namespace starlock
