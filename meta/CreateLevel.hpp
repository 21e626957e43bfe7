#pragma once
/// Lays out one page of the level grid: copies of the level-button template for levels `start`
/// to `end`, named "lv" + number, in rows of `columns`. A layout tool: `starlock --create-levels`
/// writes the buttons into the menu scene file; the game never builds them at run time.

#include <string>

#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"
#include "engine/Json.hpp"

namespace starlock {

class CreateLevel final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<CreateLevel>& f) {
        f("buttonTemplate", &CreateLevel::buttonTemplate)
            .Doc("the level-button template (a SelectLevel object), by asset path");
        f("start", &CreateLevel::start).Unit("none").Range(1, 1000).Doc("first level number");
        f("end", &CreateLevel::end).Unit("none").Range(1, 1000).Doc("last level number, inclusive");
        f("columns", &CreateLevel::columns).Unit("count").Range(1, 100).Doc("buttons per row");
        f("spacing", &CreateLevel::spacing).Unit("px").Doc("distance between button centres");
    }

    /// The level-button template (a SelectLevel object), by asset path.
    std::string buttonTemplate = "templates/LevelButton.json";
    /// First and last level number, inclusive.
    int start = 1;
    int end = 15;
    /// Buttons per row.
    int columns = 5;
    /// Distance between button centres, layout units.
    engine::Vector2 spacing{230, 230};

    /// Rewrites, in a scene document, the children of every object that carries a CreateLevel:
    /// one placement of its template per level. Returns the number of buttons written, or -1
    /// with `error` set when the document or a CreateLevel's settings are unusable.
    static int Create(engine::Json& scene, std::string& error);
};

}  // namespace starlock
