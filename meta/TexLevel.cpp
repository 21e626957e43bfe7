/*
 * Turns the active scene's name into a level label.
 */
#include "meta/TexLevel.hpp"

#include "engine/SceneManager.hpp"

namespace starlock {

using namespace engine;

std::string TexLevel::NumberText(const std::string& sceneName) {
    if (sceneName.size() < 7) return {};
    // Length 7 takes one character from index 6; "Level_12" has length 8 and takes two, "12".
    return sceneName.substr(6, sceneName.size() == 7 ? 1 : 2);
}

void TexLevel::OnEnable() {
    if (!text) text = GetComponent<Text>();
    level = SceneManager::GetActiveSceneName();
    if (Text* label = text.Get()) label->text = "LEVEL " + NumberText(level);
}

}  // namespace starlock
