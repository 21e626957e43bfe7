/*
 * Resets the shared score when its label starts, then each frame raises a negative score to zero
 * and writes it out.
 */
#include "meta/ScoreManager.hpp"

#include <string>

namespace starlock {

void ScoreManager::Start() {
    _text = GetComponent<engine::Text>();
    score = 0;
}

void ScoreManager::Update() {
    if (score < 0) score = 0;
    if (_text) _text->SetText(std::to_string(score));
}

}  // namespace starlock
