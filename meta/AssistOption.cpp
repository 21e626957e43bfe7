/*
 * Turns one stored assist setting into label text and steps it on request. Next writes the new
 * value to the store and then calls Refresh, which reads it back through LabelText, so the object
 * keeps no copy of its own.
 */
#include "meta/AssistOption.hpp"

#include "framework/AudioManager.hpp"
#include "meta/AssistMode.hpp"

namespace starlock {

std::string AssistOption::LabelText() const {
    const auto onOff = [](bool on) { return std::string(on ? "on" : "off"); };
    switch (setting) {
        case AssistSetting::Speed:
            return "Speed " + std::to_string(AssistMode::SpeedPercent()) + "%";
        case AssistSetting::ExtraHearts:
            return "+" + std::to_string(AssistMode::kHeartsAdded) +
                   " hearts: " + onOff(AssistMode::ExtraHearts() > 0);
        case AssistSetting::NoTimeLimit:
            return "No time limit: " + onOff(AssistMode::NoTimeLimit());
        case AssistSetting::Ghost:
            return "Ghost: " + onOff(AssistMode::GhostShown());
    }
    return {};
}

void AssistOption::Next() {
    if (AudioManager* audio = AudioManager::Instance()) audio->Shot("button");
    switch (setting) {
        case AssistSetting::Speed: {
            const int now = AssistMode::SpeedPercent();
            // The first speed is preset for the wrap: the loop stops one short of the last entry,
            // so at 70 nothing matches and 100 is stored, while at 90 it picks 80.
            int next = AssistMode::kSpeeds[0];
            for (std::size_t i = 0; i + 1 < std::size(AssistMode::kSpeeds); ++i)
                if (AssistMode::kSpeeds[i] == now) next = AssistMode::kSpeeds[i + 1];
            AssistMode::kSpeed.Set(next);
            break;
        }
        case AssistSetting::ExtraHearts:
            // ExtraHearts gives a count, 0 or 2, so comparing with 0 yields the flipped switch.
            AssistMode::kExtraHearts.Set(AssistMode::ExtraHearts() == 0);
            break;
        case AssistSetting::NoTimeLimit:
            AssistMode::kNoTimeLimit.Set(!AssistMode::NoTimeLimit());
            break;
        case AssistSetting::Ghost:
            AssistMode::kGhostShown.Set(!AssistMode::GhostShown());
            break;
    }
    Refresh();
}

void AssistOption::Refresh() {
    if (engine::Text* text = label.Get()) text->SetText(LabelText());
}

void AssistOption::OnEnable() {
    Refresh();
}

}  // namespace starlock
