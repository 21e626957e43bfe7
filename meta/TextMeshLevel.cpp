/*
 * Fills a level label from the active scene's name, using TexLevel's parsing so both labels cut
 * names alike.
 */
#include "meta/TextMeshLevel.hpp"

#include "engine/SceneManager.hpp"
#include "meta/TexLevel.hpp"

namespace starlock {

using namespace engine;

void TextMeshLevel::Start() {
    if (!text) text = GetComponent<Text>();
    level = SceneManager::GetActiveSceneName();
    if (Text* label = text.Get()) label->text = "LEVEL " + TexLevel::NumberText(level);
}

}  // namespace starlock
