#pragma once
// Pieces the hazard tests share: a sound manager that knows the hazards' effects, and a level
// with many hearts, so that a drain can be counted heart by heart.

#include <string>
#include <vector>

#include "meta/GameData.hpp"
#include "support/GameFixture.hpp"

namespace starlock::test {

class HazardFixture : public GameFixture {
protected:
    /// The sound manager object with the game's usual effects and the hazards' own.
    static std::string HazardAudio() {
        std::string sounds;
        for (const char* s : {"dameSfx", "water", "screamingZone", "splat", "deadSfx", "star"}) {
            if (!sounds.empty()) sounds += ",";
            sounds += std::string(R"({"name": ")") + s + R"(", "clips": ["sounds/)" + s + R"(.wav"]})";
        }
        return R"({"name": "Audio", "components": [{"type": "AudioSource", "fields": {"playOnAwake": false}},
                  {"type": "AudioManager", "fields": {"sounds": [)" +
               sounds + R"(]}}]})";
    }
    /// A level (the player at (0, -3.77) on a floor whose top is y = -4.4) holding `extra`, with
    /// `hearts` hearts.
    void BuildLevel(const std::string& extra, int hearts = 3) {
        GameData::SetHeathPlayer(hearts);
        Build(LevelText(R"({"timeLevel": 600})", HazardAudio() + (extra.empty() ? "" : ", " + extra)));
    }
    int Hearts() const { return HealthManager::Instance()->GetCurrentHealth(); }
};

}  // namespace starlock::test
