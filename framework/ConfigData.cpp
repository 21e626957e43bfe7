/*
 * Converts the promotion strip's record to and from JSON. Reading checks the document from the
 * outside in, stops at the first problem with one warning, and hands over a result only when
 * everything has passed.
 */
#include "framework/ConfigData.hpp"

#include "engine/RemoteConfig.hpp"

namespace starlock {

namespace {

engine::Json GameJson(const MoreGameInfo& g) {
    return {{"bundleID", g.bundleID}, {"name", g.name}, {"icon", g.icon}, {"cover", g.cover}};
}

// A missing or null key leaves its field as it was, and unknown keys are ignored. On failure g may
// be partly filled, so callers pass a record they can discard.
bool ReadGame(const engine::Json& j, MoreGameInfo& g, const std::string& where, std::string& warning) {
    if (!j.is_object()) return warning = where + " is not an object", false;
    for (auto [key, field] : {std::pair{"bundleID", &g.bundleID}, std::pair{"name", &g.name},
                              std::pair{"icon", &g.icon}, std::pair{"cover", &g.cover}}) {
        if (!j.contains(key) || j[key].is_null()) continue;
        // The size is counted in bytes, so text outside ASCII reaches the limit with fewer
        // characters.
        if (!j[key].is_string() || j[key].get_ref<const std::string&>().size() > 2048)
            return warning = where + ": '" + key + "' is not a string of at most 2048 characters", false;
        *field = j[key].get<std::string>();
    }
    return true;
}

}  // namespace

engine::Json ConfigData::ToJson() const {
    // Starting from an explicit array writes an empty list as [], which FromJson accepts; it would
    // refuse null.
    engine::Json list = engine::Json::array();
    for (const auto& g : moreGames) list.push_back(GameJson(g));
    return {{"featured", GameJson(featured)}, {"moreGames", list}};
}

bool ConfigData::FromJson(const std::string& text, ConfigData& out, std::string& warning) {
    std::string why;
    const auto doc = engine::ParseJson(text, &why, engine::RemoteConfig::kMaxDepth);
    if (!doc) return warning = "promotion strip: not valid JSON (" + why + ")", false;
    if (!doc->is_object())
        return warning = std::string("promotion strip: a JSON ") + doc->type_name() + " instead of an object",
               false;
    // Filled separately so that a fault in, say, the third game leaves out unchanged.
    ConfigData next;
    // The key may be absent, but a null value is refused because it is not an object.
    if (doc->contains("featured") &&
        !ReadGame((*doc)["featured"], next.featured, "promotion strip: featured", warning))
        return false;
    if (doc->contains("moreGames")) {
        const engine::Json& list = (*doc)["moreGames"];
        if (!list.is_array()) return warning = "promotion strip: 'moreGames' is not a list", false;
        // Checked before any game is read: 100 pass, 101 are refused.
        if (list.size() > 100) return warning = "promotion strip: more than 100 games", false;
        for (size_t i = 0; i < list.size(); ++i) {
            MoreGameInfo g;
            if (!ReadGame(list[i], g, "promotion strip: game " + std::to_string(i), warning)) return false;
            next.moreGames.push_back(std::move(g));
        }
    }
    out = std::move(next);
    return true;
}

}  // namespace starlock
