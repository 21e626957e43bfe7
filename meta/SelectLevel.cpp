/*
 * Shows one level's progress on its grid button and decides what a tap does. Awake reads the
 * stored progress once to set the look, while OnClick asks IsOpen again and either passes the
 * level to the UIController or explains the refusal in a toast.
 */
#include "meta/SelectLevel.hpp"

#include "engine/Button.hpp"
#include "framework/Ultil.hpp"
#include "level/RunRecorder.hpp"
#include "meta/GameData.hpp"
#include "meta/ToastMgr.hpp"
#include "meta/UIController.hpp"

namespace starlock {

using namespace engine;

// Awake works from `level`, so this has to run before it for the lock, stars and time to match.
void SelectLevel::Init(int levelIndex) {
    level = levelIndex;
    if (Text* text = lvText.Get()) text->text = std::to_string(levelIndex);
}

// With 4 levels unlocked, level 5 is open and level 6 is not. An empty scene name means the level
// is not built.
bool SelectLevel::IsOpen() const {
    return GameData::GetlevelUnlock() + 1 >= level && !Ultil::GetSceneName(level).empty();
}

void SelectLevel::Awake() {
    const int unlocked = GameData::GetlevelUnlock();
    const bool built = !Ultil::GetSceneName(level).empty();
    const bool locked = unlocked + 1 < level || !built;
    if (GameObject* lock = lockObj.Get()) lock->SetActive(locked);
    if (GameObject* active = activeObj.Get()) active->SetActive(!locked);
    if (GameObject* soon = comingSoonObj.Get()) soon->SetActive(!built);
    const int best = GameData::GetStarLevel(level);
    // A best of 2 lights the stars at index 0 and 1.
    for (std::size_t i = 0; i < stars.size(); ++i)
        if (GameObject* star = stars[i].Get()) star->SetActive(static_cast<int>(i) < best);
    if (Text* time = bestTimeText.Get()) {
        const int ms = RunRecorder::BestTimeMs(level);
        time->SetText(ms > 0 && !locked ? RunRecorder::FormatTime(ms) : "");
    }
    // A closed level is skipped by keyboard and gamepad focus; a tap on it still says why.
    if (auto* button = GetComponent<Button>()) button->navigable = !locked;
}

void SelectLevel::OnClick() {
    if (!IsOpen()) {
        // Checked first, because finishing the previous level would not open one that has no
        // scene.
        if (Ultil::GetSceneName(level).empty())
            ToastMgr::Show("Level " + std::to_string(level) + " is coming soon");
        else
            ToastMgr::Show("Complete level " + std::to_string(level - 1) + " to open level " +
                           std::to_string(level));
        return;
    }
    if (UIController* ui = UIController::Instance()) ui->OnPressClickLevel(level);
}

}  // namespace starlock
