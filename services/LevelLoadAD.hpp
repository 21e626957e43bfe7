#pragma once
/// A timed loader: `changeSceneDelay` seconds of game time after it is made, loads
/// `sceneToLoad` in the background, without the loading screen. A scene that is not there
/// opens the menu instead, with the toast "Level not available".

#include <string>

#include "engine/Behaviour.hpp"
#include "engine/Coroutine.hpp"
#include "engine/Fields.hpp"
#include "services/ADSManager.hpp"

namespace starlock {

class LevelLoadAD final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<LevelLoadAD>& f) {
        f("sceneToLoad", &LevelLoadAD::sceneToLoad).Doc("name of the scene to load");
        f("changeSceneDelay", &LevelLoadAD::changeSceneDelay)
            .Unit("s")
            .Range(0, 60)
            .Doc("game time before the load starts");
        f("adsManager", &LevelLoadAD::adsManager)
            .Doc("the scene's advertisement buttons; kept for the scene's wiring, not used");
    }

    /// Name of the scene to load.
    std::string sceneToLoad;
    /// Seconds of game time before the load starts.
    int changeSceneDelay = 1;
    /// The scene's advertisement buttons; kept for the scene's wiring, not used.
    engine::Ref<ADSManager> adsManager;

    void Awake() override;

private:
    engine::Coroutine Run();
};

}  // namespace starlock
