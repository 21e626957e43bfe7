#include "engine/AnimatorController.hpp"

#include <cmath>

#include "engine/Asset.hpp"
#include "engine/Log.hpp"

namespace engine {
namespace {

std::string Found(const Json& j) {
    return DescribeJson(j, 60);
}

// Reading state: the first problem wins and names the file, the key path, what was expected
// and what was found.
struct Reader {
    std::string source;
    std::string error;

    bool Fail(const std::string& where, const std::string& expected, const Json& found) {
        if (error.empty())
            error = source + ": " + where + ": expected " + expected + ", found " + Found(found);
        return false;
    }
    bool String(const Json& j, const std::string& where, std::string& out) {
        if (!j.is_string() || j.get<std::string>().empty()) return Fail(where, "a non-empty string", j);
        out = j.get<std::string>();
        return true;
    }
    bool Number(const Json& j, const std::string& where, float& out) {
        if (!j.is_number() || !std::isfinite(j.get<double>())) return Fail(where, "a finite number", j);
        out = j.get<float>();
        return true;
    }
    bool Bool(const Json& j, const std::string& where, bool& out) {
        if (!j.is_boolean()) return Fail(where, "true or false", j);
        out = j.get<bool>();
        return true;
    }
};

bool ParseType(const std::string& s, AnimatorParameterType& out) {
    if (s == "bool")
        out = AnimatorParameterType::Bool;
    else if (s == "int")
        out = AnimatorParameterType::Int;
    else if (s == "float")
        out = AnimatorParameterType::Float;
    else if (s == "trigger")
        out = AnimatorParameterType::Trigger;
    else
        return false;
    return true;
}

bool ParseMode(const std::string& s, AnimatorConditionMode& out) {
    if (s == "If")
        out = AnimatorConditionMode::If;
    else if (s == "IfNot")
        out = AnimatorConditionMode::IfNot;
    else if (s == "Greater")
        out = AnimatorConditionMode::Greater;
    else if (s == "Less")
        out = AnimatorConditionMode::Less;
    else if (s == "Equals")
        out = AnimatorConditionMode::Equals;
    else if (s == "NotEqual")
        out = AnimatorConditionMode::NotEqual;
    else
        return false;
    return true;
}

bool IsFlag(AnimatorParameterType t) {
    return t == AnimatorParameterType::Bool || t == AnimatorParameterType::Trigger;
}

}  // namespace

const char* ToString(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Bool:
            return "bool";
        case AnimatorParameterType::Int:
            return "int";
        case AnimatorParameterType::Float:
            return "float";
        case AnimatorParameterType::Trigger:
            return "trigger";
    }
    return "?";
}

int AnimatorController::FindParameter(const std::string& name) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindState(const std::string& name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

std::shared_ptr<AnimatorController> AnimatorController::Parse(const Json& doc, const std::string& source,
                                                              std::string* error) {
    Reader r{source, {}};
    auto c = std::make_shared<AnimatorController>();
    auto done = [&](bool ok) -> std::shared_ptr<AnimatorController> {
        if (ok && r.error.empty()) return c;
        if (error) *error = r.error;
        return nullptr;
    };
    if (!doc.is_object()) return done(r.Fail("(document)", "an object", doc));
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const std::string& k = it.key();
        if (k != "parameters" && k != "states" && k != "defaultState" && k != "transitions")
            return done(r.Fail(k, "one of parameters, states, defaultState, transitions", it.value()));
    }

    const Json params = doc.value("parameters", Json::array());
    if (!params.is_array()) return done(r.Fail("parameters", "a list", params));
    for (size_t i = 0; i < params.size(); ++i) {
        const std::string where = "parameters[" + std::to_string(i) + "]";
        const Json& p = params[i];
        if (!p.is_object()) return done(r.Fail(where, "an object", p));
        Parameter param;
        std::string type;
        if (!r.String(p.value("name", Json()), where + ".name", param.name)) return done(false);
        if (!r.String(p.value("type", Json()), where + ".type", type)) return done(false);
        if (!ParseType(type, param.type))
            return done(r.Fail(where + ".type", "bool, int, float or trigger", p["type"]));
        if (c->FindParameter(param.name) >= 0)
            return done(r.Fail(where + ".name", "a name not used before", p["name"]));
        if (p.contains("default")) {
            const Json& d = p["default"];
            if (IsFlag(param.type)) {
                bool b = false;
                if (!r.Bool(d, where + ".default", b)) return done(false);
                param.defaultValue = b ? 1.0f : 0.0f;
            } else {
                if (!r.Number(d, where + ".default", param.defaultValue)) return done(false);
                if (param.type == AnimatorParameterType::Int &&
                    param.defaultValue != std::floor(param.defaultValue))
                    return done(r.Fail(where + ".default", "a whole number", d));
            }
        }
        c->parameters.push_back(std::move(param));
    }

    const Json states = doc.value("states", Json::array());
    if (!states.is_array()) return done(r.Fail("states", "a list", states));
    for (size_t i = 0; i < states.size(); ++i) {
        const std::string where = "states[" + std::to_string(i) + "]";
        const Json& s = states[i];
        if (!s.is_object()) return done(r.Fail(where, "an object", s));
        State state;
        if (!r.String(s.value("name", Json()), where + ".name", state.name)) return done(false);
        if (c->FindState(state.name) >= 0 || state.name == "Any")
            return done(r.Fail(where + ".name", "a state name not used before (and not \"Any\")", s["name"]));
        const Json frames = s.value("frames", Json::array());
        if (!frames.is_array()) return done(r.Fail(where + ".frames", "a list of sprite paths", frames));
        for (size_t f = 0; f < frames.size(); ++f) {
            std::string path;
            if (!r.String(frames[f], where + ".frames[" + std::to_string(f) + "]", path)) return done(false);
            state.frames.push_back(std::move(path));
        }
        if (s.contains("fps")) {
            if (!r.Number(s["fps"], where + ".fps", state.fps)) return done(false);
            if (state.fps <= 0) return done(r.Fail(where + ".fps", "a number above 0", s["fps"]));
        }
        if (s.contains("loop") && !r.Bool(s["loop"], where + ".loop", state.loop)) return done(false);
        c->states.push_back(std::move(state));
    }
    if (c->states.empty() && !doc.value("transitions", Json::array()).empty())
        return done(r.Fail("states", "at least one state when there are transitions", states));

    if (doc.contains("defaultState")) {
        std::string name;
        if (!r.String(doc["defaultState"], "defaultState", name)) return done(false);
        c->defaultState = c->FindState(name);
        if (c->defaultState < 0)
            return done(r.Fail("defaultState", "the name of a state", doc["defaultState"]));
    }

    const Json transitions = doc.value("transitions", Json::array());
    if (!transitions.is_array()) return done(r.Fail("transitions", "a list", transitions));
    for (size_t i = 0; i < transitions.size(); ++i) {
        const std::string where = "transitions[" + std::to_string(i) + "]";
        const Json& t = transitions[i];
        if (!t.is_object()) return done(r.Fail(where, "an object", t));
        Transition tr;
        std::string from, to;
        if (!r.String(t.value("from", Json()), where + ".from", from)) return done(false);
        if (!r.String(t.value("to", Json()), where + ".to", to)) return done(false);
        tr.from = from == "Any" ? -1 : c->FindState(from);
        if (from != "Any" && tr.from < 0)
            return done(r.Fail(where + ".from", "\"Any\" or the name of a state", t["from"]));
        tr.to = c->FindState(to);
        if (tr.to < 0) return done(r.Fail(where + ".to", "the name of a state", t["to"]));
        if (t.contains("hasExitTime") && !r.Bool(t["hasExitTime"], where + ".hasExitTime", tr.hasExitTime))
            return done(false);
        if (t.contains("exitTime")) {
            if (!r.Number(t["exitTime"], where + ".exitTime", tr.exitTime)) return done(false);
            if (tr.exitTime < 0)
                return done(r.Fail(where + ".exitTime", "a number not below 0", t["exitTime"]));
        }
        if (t.contains("canTransitionToSelf") &&
            !r.Bool(t["canTransitionToSelf"], where + ".canTransitionToSelf", tr.canTransitionToSelf))
            return done(false);
        const Json conds = t.value("conditions", Json::array());
        if (!conds.is_array()) return done(r.Fail(where + ".conditions", "a list", conds));
        for (size_t k = 0; k < conds.size(); ++k) {
            const std::string cw = where + ".conditions[" + std::to_string(k) + "]";
            const Json& cj = conds[k];
            if (!cj.is_object()) return done(r.Fail(cw, "an object", cj));
            Condition cond;
            std::string param, mode;
            if (!r.String(cj.value("param", Json()), cw + ".param", param)) return done(false);
            cond.parameter = c->FindParameter(param);
            if (cond.parameter < 0)
                return done(r.Fail(cw + ".param", "the name of a parameter", cj["param"]));
            if (!r.String(cj.value("mode", Json()), cw + ".mode", mode)) return done(false);
            if (!ParseMode(mode, cond.mode))
                return done(r.Fail(cw + ".mode", "If, IfNot, Greater, Less, Equals or NotEqual", cj["mode"]));
            const bool flagMode =
                cond.mode == AnimatorConditionMode::If || cond.mode == AnimatorConditionMode::IfNot;
            if (flagMode != IsFlag(c->parameters[cond.parameter].type))
                return done(r.Fail(cw + ".mode",
                                   flagMode ? "Greater, Less, Equals or NotEqual for a number parameter"
                                            : "If or IfNot for a bool or trigger parameter",
                                   cj["mode"]));
            if (!flagMode && !r.Number(cj.value("threshold", Json(0)), cw + ".threshold", cond.threshold))
                return done(false);
            tr.conditions.push_back(cond);
        }
        // Such a transition would be taken again at every step, whatever state is playing.
        if (tr.from < 0 && tr.conditions.empty() && !tr.hasExitTime)
            return done(r.Fail(where, "conditions or an exit time on a transition from \"Any\"", t));
        c->transitions.push_back(std::move(tr));
    }
    return done(true);
}

std::shared_ptr<AnimatorController> AnimatorController::Load(const std::string& assetPath) {
    std::string error, why;
    std::shared_ptr<AnimatorController> c;
    ReadStatus read = ReadStatus::Ok;
    auto doc = ReadJsonFile(Assets::Resolve(assetPath), &why, kMaxFileBytes, &read);
    if (read == ReadStatus::Missing)
        error = assetPath + ": the file is missing";
    else if (read != ReadStatus::Ok)
        error = assetPath + ": the file " + why;
    else if (!doc)
        error = assetPath + ": not valid JSON (" + why + ")";
    else
        c = Parse(*doc, assetPath, &error);
    if (c) return c;
    Log::Warning("Animator controller " + error + "; using an empty controller");
    return std::make_shared<AnimatorController>();
}

}  // namespace engine
