/*
 * Switches a level between playing and paused, and leaves it for a restart, the next level or the
 * menu. Pausing changes both the time scale and the level's isGameRunning, and resuming restores
 * both. Restart and next level reset the shared attempt before loading, or the old stars and start
 * position would carry over. Next level and menu pass their scene change to API::ShowFull as a
 * callback, or make it directly when there is no API.
 */
#include "level/PauseGame.hpp"

#include "engine/InputActions.hpp"
#include "engine/Log.hpp"
#include "engine/Objects.hpp"
#include "engine/SceneManager.hpp"
#include "engine/Time.hpp"
#include "framework/AudioManager.hpp"
#include "framework/LoadingSceneManager.hpp"
#include "framework/UIManager.hpp"
#include "framework/Ultil.hpp"
#include "level/LevelManager.hpp"
#include "meta/AndroidBackButton.hpp"
#include "meta/RefillLives.hpp"
#include "services/API.hpp"

namespace starlock {

using namespace engine;

namespace {
constexpr const char* kMenu = "Main_Menu";
constexpr const char* kLastLevel = "Level_30";

void Shot() {
    if (AudioManager* audio = AudioManager::Instance()) audio->Shot("button");
}
void Show(const char* page) {
    if (UIManager* ui = UIManager::Instance()) ui->ShowPage(page);
}
void SetRunning(bool running) {
    if (LevelManager* level = LevelManager::Instance()) level->isGameRunning = running;
}
}  // namespace

void PauseGame::Awake() {
    player = FindObjectOfType<PlayerController>();
}

// Looks the store up on first need and keeps it; the result is still null when the scene has none.
LivesStore* PauseGame::Lives() {
    if (!livesManager) livesManager = FindObjectOfType<LivesStore>();
    return livesManager.Get();
}

void PauseGame::Update() {
    if (!InputActions::GetActionDown(InputAction::Pause) || AndroidBackButton::BackConsumed()) return;
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    if (ui->GetCurrentPage() == "GamePage") {
        // Marks the press as used before acting, so that code checking BackConsumed() does not
        // answer the same press again.
        AndroidBackButton::ConsumeBack();
        PauseTheGame();
    } else if (ui->GetCurrentPage() == "PausePage") {
        AndroidBackButton::ConsumeBack();
        ResumeTheGame();
    }
}

void PauseGame::PauseTheGame() {
    Shot();
    Show("PausePage");
    Time::timeScale = 0;
    SetRunning(false);
}

void PauseGame::ResumeTheGame() {
    Shot();
    SetRunning(true);
    Show("GamePage");
    Time::timeScale = 1;
    if (PlayerController* p = player.Get()) p->SetEnabled(true);
}

void PauseGame::ReStartLevel() {
    Shot();
    LivesStore* lives = Lives();
    // Only checks for a life and takes none. Without a store the restart goes ahead.
    if (lives && lives->Lives() <= 0) {
        Show("RefillPage");
        return;
    }
    LevelManager::ResetAttempt();
    Time::timeScale = 1;
    LoadingSceneManager::LoadScene(SceneManager::GetActiveSceneName(), "");
}

std::string PauseGame::NextSceneName() {
    const std::string& active = SceneManager::GetActiveSceneName();
    if (active == kLastLevel) return kMenu;
    // The last level built behaves as the last level of the game.
    const std::string next = Ultil::GetNextSceneName();
    // rfind with position 0 is a starts-with test: "Level_8" passes, while any other kind of scene
    // leads to the menu.
    if (next.empty() || next.rfind("Level_", 0) != 0) return kMenu;
    return next;
}

void PauseGame::NextLevel() {
    Shot();
    // Captures nothing from this object, so it does not depend on this object when the callback
    // runs. The callback ignores its bool and changes scene either way.
    auto move = [] {
        LevelManager::ResetAttempt();
        LoadingSceneManager::LoadScene(NextSceneName(), "");
    };
    if (API* api = API::Instance())
        api->ShowFull([move](bool) { move(); });
    else
        move();
}

void PauseGame::GoToMenu() {
    Shot();
    Time::timeScale = 1;
    if (PlayerController* p = player.Get()) p->SetEnabled(true);
    auto move = [] { LoadingSceneManager::LoadScene(kMenu, ""); };
    if (API* api = API::Instance())
        api->ShowFull([move](bool) { move(); });
    else
        move();
}

void PauseGame::OnPressOpenShop() {
    Shot();
    Show("ShopPage");
}

void PauseGame::OnPressRefill(int id) {
    Shot();
    RefillLives(this, Lives(), id, RefillToasts::Silent, [this] { OnPressOpenShop(); });
}

}  // namespace starlock
