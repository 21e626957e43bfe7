#pragma once
/// After changeSceneDelay and then fadeTime seconds of game time, loads "Main_Menu" in the
/// background.

#include "engine/Behaviour.hpp"
#include "engine/Coroutine.hpp"
#include "engine/Fields.hpp"

namespace starlock {

class LoadingScreen final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<LoadingScreen>& f) {
        f("changeSceneDelay", &LoadingScreen::changeSceneDelay)
            .Unit("s")
            .Range(0, 60)
            .Doc("game time before the scene changes");
        f("fadeTime", &LoadingScreen::fadeTime).Unit("s").Range(0, 60).Doc("time the fade takes");
    }
    float changeSceneDelay = 1;
    float fadeTime = 0.5f;
    void Awake() override;

private:
    engine::Coroutine Run();
};

}  // namespace starlock
