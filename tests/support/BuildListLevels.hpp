#pragma once
// The levels of the game's build list (assets/scenes.json), for tests that run once per level.

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "engine/Json.hpp"
#include "support/SceneFixture.hpp"

namespace starlock::test {

struct ListedLevel {
    std::string name;  // "Level_3"
    int number = 0;
};

inline void PrintTo(const ListedLevel& level, std::ostream* os) {
    *os << level.name;
}

/// The levels of the build list, in its order.
inline std::vector<ListedLevel> BuildListLevels() {
    std::vector<ListedLevel> levels;
    const std::string text = testsupport::ReadFile(std::filesystem::path(STARLOCK_ASSET_DIR) / "scenes.json");
    const engine::Json doc = engine::Json::parse(text, nullptr, false);
    if (!doc.is_object() || !doc.contains("scenes")) return levels;
    static const std::regex levelName("Level_([1-9][0-9]*)");
    for (const auto& s : doc["scenes"]) {
        std::smatch m;
        const std::string name = s.is_string() ? s.get<std::string>() : "";
        if (std::regex_match(name, m, levelName)) levels.push_back({name, std::stoi(m[1].str())});
    }
    return levels;
}

/// A parameterised test's name: the level's ("Level_3").
inline std::string LevelTestName(const ::testing::TestParamInfo<ListedLevel>& info) {
    return info.param.name;
}

}  // namespace starlock::test
