#pragma once
/// After changeSceneDelay seconds of game time, loads "Level_" + the stored "CurrentLevel" in the
/// background, without the loading screen; the menu, with the toast "Level not available", when
/// no level is stored or it is not built.

#include "engine/Behaviour.hpp"
#include "engine/Coroutine.hpp"
#include "engine/Fields.hpp"

namespace starlock {

class LoadToLevel final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<LoadToLevel>& f) {
        f("changeSceneDelay", &LoadToLevel::changeSceneDelay)
            .Unit("s")
            .Range(0, 60)
            .Doc("game time before the level loads");
    }
    /// Seconds of game time before the level loads.
    int changeSceneDelay = 1;
    void Awake() override;

private:
    engine::Coroutine Run();
};

}  // namespace starlock
