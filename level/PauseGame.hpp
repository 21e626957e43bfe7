#pragma once
/// The buttons of a level's pages: pause and resume, restart, next level, back to the menu, the
/// shop and buying lives. Every operation first plays "button". The pause action (Escape, P,
/// the gamepad's start button, as bound) pauses from "GamePage" and resumes from "PausePage".

#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"
#include "engine/LivesStore.hpp"
#include "level/PlayerController.hpp"

namespace starlock {

class PauseGame final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<PauseGame>& f) {
        f("livesManager", &PauseGame::livesManager)
            .Doc("the level's lives store (found in the scene when not set)");
        f("player", &PauseGame::player).Doc("the scene's player, found at creation");
        f.Method("PauseTheGame", &PauseGame::PauseTheGame);
        f.Method("ResumeTheGame", &PauseGame::ResumeTheGame);
        f.Method("ReStartLevel", &PauseGame::ReStartLevel);
        f.Method("NextLevel", &PauseGame::NextLevel);
        f.Method("GoToMenu", &PauseGame::GoToMenu);
        f.Method("OnPressOpenShop", &PauseGame::OnPressOpenShop);
        f.Method("OnPressRefill", &PauseGame::OnPressRefill);
    }

    /// The level's lives store (found in the scene when not set).
    engine::Ref<engine::LivesStore> livesManager;
    /// The scene's player, found at creation.
    engine::Ref<PlayerController> player;

    /// Shows "PausePage", stops time and the countdown.
    void PauseTheGame();
    /// Runs the countdown again, shows "GamePage", restores time, enables the player.
    void ResumeTheGame();
    /// "RefillPage" with no lives left; otherwise a fresh attempt at this level.
    void ReStartLevel();
    /// After an interstitial, a fresh attempt at the next level of the build list, or the menu
    /// after the last one.
    void NextLevel();
    /// Restores time, and after an interstitial goes to "Main_Menu".
    void GoToMenu();
    /// Shows "ShopPage".
    void OnPressOpenShop();
    /// 0: a life for a rewarded video; 1: one life for coins; 2: five lives for coins.
    void OnPressRefill(int id);

    /// The scene NextLevel goes to from the active scene.
    static std::string NextSceneName();

    void Awake() override;
    void Update() override;

private:
    engine::LivesStore* Lives();
};

}  // namespace starlock
