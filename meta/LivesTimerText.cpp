/*
 * Each refresh finds the label and lives store if unset, builds the text in the reused _shown
 * buffer and writes it to the label.
 */
#include "meta/LivesTimerText.hpp"

#include <cmath>
#include <cstdio>

#include "engine/Objects.hpp"

namespace starlock {

using namespace engine;

std::string LivesTimerText::Clock(double seconds) {
    // Rounds up, so 59.2 s becomes 60 and prints "01:00". Zero, negative, NaN and infinite values
    // give "00:00"; the finite check comes first because casting such a value to an integer is
    // undefined.
    const long long whole =
        seconds > 0 && std::isfinite(seconds) ? static_cast<long long>(std::ceil(seconds)) : 0;
    char out[32];
    std::snprintf(out, sizeof out, "%02lld:%02lld", whole / 60, whole % 60);
    return out;
}

void LivesTimerText::Refresh() {
    if (!text) text = GetComponent<Text>();
    if (!livesManager) livesManager = FindObjectOfType<LivesStore>();
    Text* label = text.Get();
    LivesStore* lives = livesManager.Get();
    if (!label || !lives) return;
    std::string& shown = _shown;
    if (lives->HasMaxLives()) {
        shown = fullText;
    } else {
        shown = format;
        const std::string clock = Clock(lives->SecondsToNextLife());  // "mm:ss": no allocation
        if (const auto at = shown.find("{0}"); at == std::string::npos)
            shown += clock;
        else
            shown.replace(at, 3, clock);
    }
    // Between whole-second changes the text is equal, so the label is not written.
    if (label->text != shown) label->text = shown;
}

}  // namespace starlock
