/*
 * While space is held, every Update() asks for another load, so a long press can run through
 * several scenes.
 */
#include "level/PlayerControl.hpp"

#include "engine/Input.hpp"
#include "engine/SceneManager.hpp"

namespace starlock {

using namespace engine;

int PlayerControl::NextSceneIndex(int index) {
    if (index >= 0 && index <= 8) return index + 1;
    if (index == 9) return 0;
    // 0 is a real target (9 wraps to it), so "none" is -1 and Update() tests for >= 0.
    return -1;
}

void PlayerControl::Update() {
    if (!Input::GetKey(KeyCode::Space)) return;
    const int next = NextSceneIndex(SceneManager::GetActiveSceneBuildIndex());
    if (next >= 0) SceneManager::LoadScene(next);
}

}  // namespace starlock
