#pragma once
/// A label that shows "LEVEL n" for the level scene it is in, read each time it is enabled.

#include <string>

#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"
#include "engine/Text.hpp"

namespace starlock {

class TexLevel final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<TexLevel>& f) {
        f("text", &TexLevel::text).Doc("its own label (found on the object when not set)");
        f("level", &TexLevel::level).Doc("the scene name read when enabled");
    }

    /// Its own label (found on the object when not set).
    engine::Ref<engine::Text> text;
    /// The scene name read when enabled.
    std::string level;

    /// The level number of a level scene's name: the name from its seventh character, one
    /// character long for a 7-character name and two otherwise ("Level_7" -> "7", "Level_30" ->
    /// "30"). Empty for a name shorter than 7 characters.
    static std::string NumberText(const std::string& sceneName);

    void OnEnable() override;
};

}  // namespace starlock
