/*
 * Turns the promotion list into JSON and back. ToJson writes the five fields of a game under the
 * names FromJson looks for, so a written list can be read again within FromJson's limits. Reading
 * is all or nothing: one bad entry refuses the whole document.
 */
#include "services/MoregameInfor.hpp"

#include "engine/RemoteConfig.hpp"

namespace starlock {

engine::Json MoregameInfors::ToJson() const {
    engine::Json list = engine::Json::array();
    for (const auto& g : Moregames)
        list.push_back({{"GameName", g.GameName},
                        {"IconLink", g.IconLink},
                        {"GameLink", g.GameLink},
                        {"FullLink", g.FullLink},
                        {"Feature", g.Feature}});
    return engine::Json{{"Moregames", list}};
}

bool MoregameInfors::FromJson(const std::string& text, MoregameInfors& out, std::string& warning) {
    // The refusals below use the comma operator: the warning is assigned first, then false is
    // returned.
    std::string why;
    const auto doc = engine::ParseJson(text, &why, engine::RemoteConfig::kMaxDepth);
    if (!doc) return warning = "promotion list: not valid JSON (" + why + ")", false;
    if (!doc->is_object())
        return warning = std::string("promotion list: a JSON ") + doc->type_name() + " instead of an object",
               false;
    // Games collect here and reach `out` only at the end, so a bad entry halfway leaves the
    // caller's list as it was.
    MoregameInfors next;
    // A missing list is no error: it succeeds and empties `out`.
    if (!doc->contains("Moregames")) {
        out = next;
        return true;
    }
    const engine::Json& list = (*doc)["Moregames"];
    if (!list.is_array()) return warning = "promotion list: 'Moregames' is not a list", false;
    // Exactly 100 games still pass; 101 are refused.
    if (list.size() > 100) return warning = "promotion list: more than 100 games", false;
    for (size_t i = 0; i < list.size(); ++i) {
        const engine::Json& g = list[i];
        const std::string where = "promotion list: game " + std::to_string(i);
        if (!g.is_object()) return warning = where + " is not an object", false;
        MoregameInfor info;
        for (auto [key, field] :
             {std::pair{"GameName", &info.GameName}, std::pair{"IconLink", &info.IconLink},
              std::pair{"GameLink", &info.GameLink}, std::pair{"FullLink", &info.FullLink}}) {
            // An absent or null text keeps its empty default. Feature below may be absent, but a
            // null there is refused.
            if (!g.contains(key) || g[key].is_null()) continue;
            // size() counts bytes, so text outside ASCII reaches 2048 with fewer characters.
            if (!g[key].is_string() || g[key].get_ref<const std::string&>().size() > 2048)
                return warning = where + ": '" + key + "' is not a string of at most 2048 characters", false;
            *field = g[key].get<std::string>();
        }
        if (g.contains("Feature")) {
            if (!g["Feature"].is_boolean())
                return warning = where + ": 'Feature' is not true or false", false;
            info.Feature = g["Feature"].get<bool>();
        }
        next.Moregames.push_back(std::move(info));
    }
    out = std::move(next);
    return true;
}

}  // namespace starlock
