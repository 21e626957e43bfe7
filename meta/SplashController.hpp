#pragma once
/// DoJoinGame loads the scene at build position 1 (the menu) at once; wired to a control or the
/// end of the splash's intro.

#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"
#include "engine/SceneManager.hpp"

namespace starlock {

class SplashController final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<SplashController>& f) {
        f.Method("DoJoinGame", &SplashController::DoJoinGame);
    }
    void DoJoinGame() { engine::SceneManager::LoadScene(1); }
};

}  // namespace starlock
