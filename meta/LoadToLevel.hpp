#pragma once
/// After changeSceneDelay seconds of game time, loads "Level_" + the stored "CurrentLevel" in the
/// background, without the loading screen.

#include "engine/Behaviour.hpp"
#include "engine/Coroutine.hpp"
#include "engine/Fields.hpp"

namespace starlock {

class LoadToLevel final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<LoadToLevel>& f) {
        f("changeSceneDelay", &LoadToLevel::changeSceneDelay);
    }
    int changeSceneDelay = 1;
    void Awake() override;

private:
    engine::Coroutine Run();
};

}  // namespace starlock
