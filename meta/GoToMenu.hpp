#pragma once
/// Loads the menu in the background, without the loading screen.

#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"
#include "engine/SceneManager.hpp"

namespace starlock {

class GoToMenu final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<GoToMenu>& f) { f.Method("LoadMainMenu", &GoToMenu::LoadMainMenu); }
    void LoadMainMenu() { engine::SceneManager::LoadSceneAsync("Main_Menu"); }
};

}  // namespace starlock
