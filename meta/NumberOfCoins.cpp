/*
 * Each frame raises a negative coin count to 0, then shows it on the Text found at start.
 */
#include "meta/NumberOfCoins.hpp"

#include <string>

namespace starlock {

void NumberOfCoins::Start() {
    _text = GetComponent<engine::Text>();
}

void NumberOfCoins::Update() {
    if (score < 0) score = 0;
    if (_text) _text->SetText(std::to_string(score));
}

}  // namespace starlock
