/*
 * Fills level grids inside a scene's JSON, without building live objects. Create walks the object
 * tree depth first; at an object with a CreateLevel component it reads and checks the settings,
 * then replaces the children with one placement per level. The first unusable settings end the
 * walk, and the error text travels back through `error`.
 */
#include "meta/CreateLevel.hpp"

#include <functional>

namespace starlock {

namespace {

// A CreateLevel's settings as written in the scene, over the in-class defaults.
bool ReadSettings(const engine::Json& fields, CreateLevel& out, std::string& error) {
    // The JSON getters throw on a wrong type or a short array; catching here turns that into an
    // error message.
    try {
        if (fields.contains("buttonTemplate"))
            out.buttonTemplate = fields.at("buttonTemplate").get<std::string>();
        if (fields.contains("start")) out.start = fields.at("start").get<int>();
        if (fields.contains("end")) out.end = fields.at("end").get<int>();
        if (fields.contains("columns")) out.columns = fields.at("columns").get<int>();
        if (fields.contains("spacing")) {
            const auto& s = fields.at("spacing");
            out.spacing = {s.at(0).get<float>(), s.at(1).get<float>()};
        }
    } catch (const std::exception& e) {
        error = std::string("CreateLevel settings: ") + e.what();
        return false;
    }
    // The order of the tests matters: start >= 1 and end >= start are settled before the
    // subtraction, so it cannot overflow. Levels 1 to 1000 differ by 999 and pass.
    if (out.buttonTemplate.empty() || out.columns < 1 || out.start < 1 || out.end < out.start ||
        out.end - out.start >= 1000) {
        error =
            "CreateLevel settings: need a template, columns >= 1 and 1 <= start <= end (at most 1000 levels)";
        return false;
    }
    return true;
}

engine::Json Button(const CreateLevel& c, int level) {
    const int index = level - c.start;
    const int count = c.end - c.start + 1;
    // Division rounded up, so a partly filled last row counts: with 5 columns, 15 levels give 3
    // rows and 16 give 4.
    const int rows = (count + c.columns - 1) / c.columns;
    const int column = index % c.columns;
    const int row = index / c.columns;
    // Both axes are centred on 0, with y falling as rows go down. With 15 levels, 5 columns and
    // spacing 230, level 1 sits at (-460, 230) and level 15 at (460, -230).
    const float x = (static_cast<float>(column) - static_cast<float>(c.columns - 1) / 2.0f) * c.spacing.x;
    const float y = (static_cast<float>(rows - 1) / 2.0f - static_cast<float>(row)) * c.spacing.y;
    const std::string number = std::to_string(level);
    return engine::Json{{"template", c.buttonTemplate},
                        {"name", "lv" + number},
                        {"overrides",
                         {{"RectTransform", {{"anchoredPosition", {x, y}}}},
                          {"SelectLevel", {{"level", level}}},
                          {"Active/Number:Text", {{"text", number}}}}}};
}

}  // namespace

int CreateLevel::Create(engine::Json& scene, std::string& error) {
    if (!scene.is_object() || !scene.contains("objects") || !scene["objects"].is_array()) {
        error = "not a scene document";
        return -1;
    }
    int written = 0;
    // A std::function lets the lambda call itself by name. False means stop with `error` set;
    // objects that are not grids return true.
    std::function<bool(engine::Json&)> visit = [&](engine::Json& object) -> bool {
        if (!object.is_object()) return true;
        if (object.contains("components") && object["components"].is_array()) {
            for (const auto& component : object["components"]) {
                if (!component.is_object() || component.value("type", "") != "CreateLevel") continue;
                CreateLevel settings;
                const engine::Json fields = component.value("fields", engine::Json::object());
                if (!ReadSettings(fields, settings, error)) {
                    error = "object '" + object.value("name", std::string("?")) + "': " + error;
                    return false;
                }
                engine::Json children = engine::Json::array();
                // Counted, not compared against `end`: an `end` of the largest int would overflow
                // the loop variable and never stop.
                const int count = settings.end - settings.start + 1;
                for (int i = 0; i < count; ++i) children.push_back(Button(settings, settings.start + i));
                // Assigning the whole array drops earlier buttons, so a second run does not
                // duplicate them.
                object["children"] = children;
                written += count;
                return true;  // the grid's own children are buttons only
            }
        }
        if (object.contains("children") && object["children"].is_array())
            for (auto& child : object["children"])
                if (!visit(child)) return false;
        return true;
    };
    // On -1, grids visited before the failing one have already been rewritten in `scene`.
    for (auto& root : scene["objects"])
        if (!visit(root)) return -1;
    return written;
}

}  // namespace starlock
