/*
 * Rewrites scene and template JSON into one fixed text form. Ordered first puts the known keys in
 * their set order, then Write lays the result out, on one line where a value fits and opened over
 * several where it does not. Both pass a Kind down as they recurse, which tells them what sort of
 * value they are in. FormatSceneFiles runs this over files on disk and writes back those whose
 * text changes.
 */
#include "engine/SceneFormat.hpp"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <sstream>

#include "engine/FileReader.hpp"
#include "engine/SceneLoader.hpp"

namespace engine {
namespace {

constexpr size_t kWidth = 110;  // the width our sources keep to, too

enum class Kind { Scene, Object, Component, Plain };

// A list here fixes places, not what is allowed: Ordered keeps a key that is missing from it and
// puts it after the listed ones.
const std::vector<std::string>& KeyOrder(Kind kind) {
    static const std::vector<std::string> scene = {"name", "comment", "audit", "objects"};
    static const std::vector<std::string> object = {
        "id",       "template", "name",      "tag",        "layer",    "active", "position",
        "rotation", "scale",    "overrides", "components", "children", "comment"};
    static const std::vector<std::string> component = {"type", "enabled", "fields", "comment"};
    static const std::vector<std::string> none;
    switch (kind) {
        case Kind::Scene:
            return scene;
        case Kind::Object:
            return object;
        case Kind::Component:
            return component;
        default:
            return none;
    }
}

/// What the value under `key` of a `parent` holds.
Kind ChildKind(Kind parent, const std::string& key) {
    // A list and its items share one kind: the array under "objects" is Kind::Object, and so is
    // each object in it. Ordered and Write rely on this when they hand their own kind on to array
    // elements.
    if (parent == Kind::Scene && key == "objects") return Kind::Object;
    if (parent == Kind::Object && key == "children") return Kind::Object;
    if (parent == Kind::Object && key == "components") return Kind::Component;
    return Kind::Plain;
}

/// Known keys first, in their order; anything else after them in the order it was written.
Json Ordered(const Json& j, Kind kind) {
    // Plain values are kept whole, so the settings inside "fields" or "overrides" stay in the
    // order they came in.
    if (kind == Kind::Plain) return j;
    if (j.is_array()) {
        Json list = Json::array();
        for (const auto& e : j) list.push_back(Ordered(e, kind));
        return list;
    }
    if (!j.is_object()) return j;
    const auto& order = KeyOrder(kind);
    Json out = Json::object();
    for (const auto& key : order)
        if (j.contains(key)) out[key] = Ordered(j[key], ChildKind(kind, key));
    for (auto it = j.begin(); it != j.end(); ++it)
        if (std::find(order.begin(), order.end(), it.key()) == order.end())
            out[it.key()] = Ordered(it.value(), ChildKind(kind, it.key()));
    return out;
}

// Keys go through dump() as well, so that quotes and backslashes in them come out escaped.
std::string Inline(const Json& j) {
    if (j.is_object()) {
        if (j.empty()) return "{}";
        std::string s = "{";
        bool first = true;
        for (auto it = j.begin(); it != j.end(); ++it) {
            s += (first ? "" : ", ") + Json(it.key()).dump() + ": " + Inline(it.value());
            first = false;
        }
        return s + "}";
    }
    if (j.is_array()) {
        if (j.empty()) return "[]";
        std::string s = "[";
        for (size_t i = 0; i < j.size(); ++i) s += (i ? ", " : "") + Inline(j[i]);
        return s + "]";
    }
    return j.dump();
}

bool AllScalars(const Json& j) {
    for (const auto& e : j)
        if (e.is_structured()) return false;
    return true;
}

/// Writes `j` whose first line already holds `used` characters (indent and key included).
void Write(const Json& j, size_t indent, size_t used, Kind kind, bool open, std::string& out) {
    // Scalars and empty containers have nothing to open, so this comes before the `open` test: an
    // empty document gives "{}" even though FormatScene asks for it opened.
    if (!j.is_structured() || j.empty()) {
        out += Inline(j);
        return;
    }
    // Lists of objects, and objects that have children, always open up with one item a line,
    // so that adding an object changes the lines of that object only.
    if (kind == Kind::Object)
        open = open || j.is_array() || (j.contains("children") && !j["children"].empty());
    if (!open) {
        std::string one = Inline(j);
        // The 1 leaves room for a comma after the value: with 20 characters used, 89 more still
        // fit (20 + 89 + 1 = 110). A list of plain values stays on one line however long it is.
        if ((j.is_array() && AllScalars(j)) || used + one.size() + 1 <= kWidth) {
            out += one;
            return;
        }
    }
    const std::string pad(indent + 2, ' ');
    out += j.is_object() ? "{\n" : "[\n";
    bool first = true;
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (!first) out += ",\n";
        first = false;
        out += pad;
        if (j.is_object()) {
            std::string key = Json(it.key()).dump() + ": ";
            out += key;
            // The value starts after the indent and its key, so both count as used: at the top
            // level "name" takes 2 + 8 = 10. `open` is false, as a nested value decides for
            // itself.
            Write(it.value(), indent + 2, pad.size() + key.size(), ChildKind(kind, it.key()), false, out);
        } else {
            Write(*it, indent + 2, pad.size(), kind, false, out);
        }
    }
    out += "\n" + std::string(indent, ' ') + (j.is_object() ? "}" : "]");
}

}  // namespace

std::string FormatScene(const Json& document) {
    // A scene, or a template's root object; either always opens up.
    Kind kind = document.is_object() && document.contains("objects") ? Kind::Scene : Kind::Object;
    std::string out;
    Write(Ordered(document, kind), 0, 0, kind, true, out);
    return out + "\n";
}

// Returns how many files failed, so 0 means success. A file that cannot be parsed is reported and
// left as it was, and the run goes on with the next.
int FormatSceneFiles(const std::vector<std::string>& files) {
    int failed = 0;
    for (const auto& file : files) {
        std::vector<LoadError> errors;
        auto json = SceneLoader::ParseFile(file, errors);
        if (!json) {
            for (auto& e : errors) std::cerr << "starlock: " << e.ToString() << "\n";
            ++failed;
            continue;
        }
        std::string old;
        ReadFile(file, old);
        std::string text = FormatScene(*json);
        // A file already in this form is not opened for writing, so its modification time stays.
        if (text == old) continue;
        // Binary mode keeps line ends from being translated, so what is written matches the text
        // compared above.
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        if (!(out << text)) {
            std::cerr << "starlock: cannot write " << file << "\n";
            ++failed;
        }
    }
    return failed;
}

}  // namespace engine
