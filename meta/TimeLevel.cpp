/*
 * Adds each frame's delta time to a counter and rewrites the label from it.
 */
#include "meta/TimeLevel.hpp"

#include <cmath>
#include <cstdio>

#include "engine/Time.hpp"

namespace starlock {

using namespace engine;

std::string TimeLevel::Format(float seconds) {
    // Negative time counts as 0 and fractions are cut: 3725.9 becomes 3725, which splits into 1, 2
    // and 5, "01:02:05".
    const long long total = static_cast<long long>(std::floor(std::max(0.0f, seconds)));
    const long long h = (total / 3600) % 24, m = (total / 60) % 60, s = total % 60;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02lld:%02lld:%02lld", h, m, s);
    return buffer;
}

void TimeLevel::Start() {
    if (!myText) myText = GetComponent<Text>();
}

void TimeLevel::Update() {
    timer += Time::deltaTime;
    if (Text* label = myText.Get()) label->text = Format(timer);
}

}  // namespace starlock
