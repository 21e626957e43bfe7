/*
 * Turns a JSON description of an animator into an AnimatorController whose transitions refer to
 * states and parameters by index. Load reads the file and hands the JSON to Parse, which fills
 * plain entry structs through their Describe tables, checks what a single field cannot show and
 * copies the entries over. Parameters and states are built before transitions, because the names
 * in a transition are looked up among them. The first problem ends the parse with null and one
 * message; Load answers that with a warning and an empty controller.
 */
#include "engine/AnimatorController.hpp"

#include <cmath>

#include "engine/Asset.hpp"
#include "engine/Fields.hpp"
#include "engine/Log.hpp"

namespace engine {
namespace {

// The file's form, declared once: the reader checks kinds, names and unknown keys, and the
// rules between entries (names that must exist, modes that must fit) are checked after it.
struct ParameterEntry {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    // Kept as raw JSON because the kind that fits depends on the `type` beside it; Parse checks it
    // once both are known. Null counts as missing.
    Json defaultValue;  // false / 0 when missing
    static void Describe(Fields<ParameterEntry>& f) {
        f("name", &ParameterEntry::name).Doc("name the animator's code and transitions use");
        f("type", &ParameterEntry::type).Doc("kind of value: Bool, Trigger, Int or Float");
        f("default", &ParameterEntry::defaultValue).Doc("starting value (false / 0 when missing)");
    }
};
struct StateEntry {
    std::string name;
    std::vector<std::string> frames;
    float fps = 12;
    bool loop = true;
    static void Describe(Fields<StateEntry>& f) {
        f("name", &StateEntry::name).Doc("name transitions use");
        f("frames", &StateEntry::frames).Doc("sprite paths of the frames, in order");
        // Parse adds a stricter rule of its own: 0 is refused there, although the range given here
        // starts at 0.
        f("fps", &StateEntry::fps).Unit("1/s").Range(0, 1000).Doc("frames shown per second");
        f("loop", &StateEntry::loop).Doc("start again after the last frame");
    }
};
struct ConditionEntry {
    std::string param;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;
    static void Describe(Fields<ConditionEntry>& f) {
        f("param", &ConditionEntry::param).Doc("name of the parameter tested");
        f("mode", &ConditionEntry::mode)
            .Doc("how the parameter is tested: If, IfNot, Greater, Less, Equals or NotEqual");
        f("threshold", &ConditionEntry::threshold)
            .Unit("none")
            .Doc("value compared against for Greater, Less, Equals and NotEqual");
    }
};
struct TransitionEntry {
    std::string from, to;
    std::vector<ConditionEntry> conditions;
    bool hasExitTime = false;
    float exitTime = 1;
    bool canTransitionToSelf = false;
    static void Describe(Fields<TransitionEntry>& f) {
        f("from", &TransitionEntry::from)
            .Doc("state the transition leaves (\"\" or \"Any State\": from any state)");
        f("to", &TransitionEntry::to).Doc("state the transition enters");
        f("conditions", &TransitionEntry::conditions).Doc("all must hold for the transition to fire");
        f("hasExitTime", &TransitionEntry::hasExitTime)
            .Doc("fire only once the state has played `exitTime` of its length");
        f("exitTime", &TransitionEntry::exitTime)
            .Unit("fraction")
            .Range(0, 1e9)
            .Doc(
                "share of the state's length to play before an exit-time transition fires (1 = once "
                "through)");
        f("canTransitionToSelf", &TransitionEntry::canTransitionToSelf)
            .Doc("a transition from any state may re-enter the state it starts from");
    }
};
// The whole document as read. References between entries are still names here; Parse resolves them
// to indexes.
struct ControllerFile {
    std::vector<ParameterEntry> parameters;
    std::vector<StateEntry> states;
    std::string defaultState;
    std::vector<TransitionEntry> transitions;
    static void Describe(Fields<ControllerFile>& f) {
        f("parameters", &ControllerFile::parameters).Doc("the parameters the controller declares");
        f("states", &ControllerFile::states).Doc("the states, each a list of frames");
        f("defaultState", &ControllerFile::defaultState).Doc("state entered first (empty: the first state)");
        f("transitions", &ControllerFile::transitions).Doc("the transitions between states");
    }
};

std::string Found(const Json& j) {
    return DescribeJson(j, 60);
}

// Tells the two kinds of parameter apart: flags default to 0 or 1 and are tested with If and
// IfNot, numbers are compared against a threshold. Parse uses it both for default values and for
// matching a condition's mode.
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
    // Reached by a value outside the enumerators, such as one cast from an integer.
    return "?";
}

// Returns the index in `parameters`, or -1. Parse also calls it while the list is still growing,
// where a hit means the name is already taken.
int AnimatorController::FindParameter(const std::string& name) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

// Searches `states` in the same way. Transitions store this index, so reordering `states`
// afterwards would make them point at other states.
int AnimatorController::FindState(const std::string& name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

// Returns the controller, or null with `*error` set to the first problem found; on success
// `*error` is left as it was. `source` only labels the messages, and `error` may be null.
std::shared_ptr<AnimatorController> AnimatorController::Parse(const Json& doc, const std::string& source,
                                                              std::string* error) {
    std::string problem;
    // Writes the message and returns null, so a check can end with `return done(fail(...))`: fail
    // runs first, as the argument, and done then copies the finished `problem` to the caller.
    auto fail = [&](const std::string& where, const std::string& expected, const Json& found) {
        problem = source + ": " + where + ": expected " + expected + ", found " + Found(found);
        return nullptr;
    };
    auto done = [&](std::shared_ptr<AnimatorController> c) {
        if (!c && error) *error = problem;
        return c;
    };
    if (!doc.is_object()) return done(fail("(document)", "an object", doc));
    ControllerFile file;
    DocumentReader reader(true);
    if (!FieldTraits<ControllerFile>::Read(doc, file, reader) || !reader.ok()) {
        problem = source + ": " + reader.error();
        return done(nullptr);
    }

    auto c = std::make_shared<AnimatorController>();
    for (size_t i = 0; i < file.parameters.size(); ++i) {
        const std::string where = "parameters[" + std::to_string(i) + "]";
        const ParameterEntry& p = file.parameters[i];
        if (p.name.empty()) return done(fail(where + ".name", "a non-empty string", p.name));
        if (c->FindParameter(p.name) >= 0)
            return done(fail(where + ".name", "a name not used before", p.name));
        Parameter param{p.name, p.type, 0.0f};
        const Json& d = p.defaultValue;
        // Defaults are stored as float whatever the type. A flag takes true as 1 and false or null
        // as 0; the number 1 is refused rather than converted.
        if (IsFlag(p.type)) {
            if (!d.is_null() && !d.is_boolean()) return done(fail(where + ".default", "true or false", d));
            param.defaultValue = d.is_boolean() && d.get<bool>() ? 1.0f : 0.0f;
        } else if (!d.is_null()) {
            // The bound lies just under the largest float (about 3.4e38), so 1e38 passes and stays
            // finite when narrowed, while 1e39 is refused. A null default skips this block and
            // leaves 0.
            if (!detail::IsNumber(d) || !std::isfinite(d.get<double>()) ||
                std::fabs(d.get<double>()) > 3.0e38)
                return done(fail(where + ".default", "a finite number", d));
            param.defaultValue = d.get<float>();
            // floor(2.5) is 2, so 2.5 is refused for an Int, while 3.0 passes.
            if (p.type == AnimatorParameterType::Int && param.defaultValue != std::floor(param.defaultValue))
                return done(fail(where + ".default", "a whole number", d));
        }
        c->parameters.push_back(std::move(param));
    }

    for (size_t i = 0; i < file.states.size(); ++i) {
        const std::string where = "states[" + std::to_string(i) + "]";
        StateEntry& s = file.states[i];
        if (s.name.empty()) return done(fail(where + ".name", "a non-empty string", s.name));
        // "Any" is reserved because transitions use it in `from`; a state of that name could not
        // be told apart from it.
        if (c->FindState(s.name) >= 0 || s.name == "Any")
            return done(fail(where + ".name", "a state name not used before (and not \"Any\")", s.name));
        for (size_t f = 0; f < s.frames.size(); ++f)
            if (s.frames[f].empty())
                return done(fail(where + ".frames[" + std::to_string(f) + "]", "a non-empty string", ""));
        // `fps` starts at 12, so a value at or below 0 came from the document and the lookup for
        // the message finds its key.
        if (s.fps <= 0) return done(fail(where + ".fps", "a number above 0", doc["states"][i]["fps"]));
        // The frames are moved out of `file`, so `s.frames` must not be read after this. A bad
        // entry ends the parse instead of being skipped, which keeps an index here equal to the
        // position in the document.
        c->states.push_back({s.name, std::move(s.frames), s.fps, s.loop});
    }
    // Without this, a name lookup below would fail and blame one transition for the lack of
    // states. Having neither states nor transitions is accepted.
    if (c->states.empty() && !file.transitions.empty())
        return done(fail("states", "at least one state when there are transitions", Json::array()));

    // With the key missing, `defaultState` keeps the value a new controller starts with.
    if (doc.contains("defaultState")) {
        c->defaultState = c->FindState(file.defaultState);
        if (c->defaultState < 0) return done(fail("defaultState", "the name of a state", file.defaultState));
    }

    for (size_t i = 0; i < file.transitions.size(); ++i) {
        const std::string where = "transitions[" + std::to_string(i) + "]";
        const TransitionEntry& t = file.transitions[i];
        Transition tr;
        // -1 stands for any state, but FindState also returns -1 for an unknown name. The next
        // line therefore looks at the text again, or a misspelt name would become a transition out
        // of any state.
        tr.from = t.from == "Any" ? -1 : c->FindState(t.from);
        if (t.from != "Any" && tr.from < 0)
            return done(fail(where + ".from", "\"Any\" or the name of a state", t.from));
        tr.to = c->FindState(t.to);
        if (tr.to < 0) return done(fail(where + ".to", "the name of a state", t.to));
        tr.hasExitTime = t.hasExitTime;
        tr.exitTime = t.exitTime;
        tr.canTransitionToSelf = t.canTransitionToSelf;
        for (size_t k = 0; k < t.conditions.size(); ++k) {
            const std::string cw = where + ".conditions[" + std::to_string(k) + "]";
            const ConditionEntry& cj = t.conditions[k];
            Condition cond;
            cond.parameter = c->FindParameter(cj.param);
            if (cond.parameter < 0) return done(fail(cw + ".param", "the name of a parameter", cj.param));
            cond.mode = cj.mode;
            cond.threshold = cj.threshold;
            const bool flagMode =
                cond.mode == AnimatorConditionMode::If || cond.mode == AnimatorConditionMode::IfNot;
            // Mode and parameter must both be of the flag kind or both of the number kind. Greater
            // on a Bool compares false with true and is refused; If on a Trigger compares true
            // with true and passes. The message looks the mode up by its value, so enumNames must
            // list the modes in enumerator order.
            if (flagMode != IsFlag(c->parameters[cond.parameter].type))
                return done(fail(cw + ".mode",
                                 flagMode ? "Greater, Less, Equals or NotEqual for a number parameter"
                                          : "If or IfNot for a bool or trigger parameter",
                                 enumNames<AnimatorConditionMode>[static_cast<int>(cond.mode)].first));
            tr.conditions.push_back(cond);
        }
        // Such a transition would be taken again at every step, whatever state is playing.
        if (tr.from < 0 && tr.conditions.empty() && !tr.hasExitTime)
            return done(fail(where, "conditions or an exit time on a transition from \"Any\"",
                             doc["transitions"][i]));
        c->transitions.push_back(std::move(tr));
    }
    return done(c);
}

// Does not return null: a failed read or parse logs one warning and gives a new, empty controller.
std::shared_ptr<AnimatorController> AnimatorController::Load(const std::string& assetPath) {
    std::string error, why;
    std::shared_ptr<AnimatorController> c;
    ReadStatus read = ReadStatus::Ok;
    auto doc = ReadJsonFile(Assets::Resolve(assetPath), &why, kMaxFileBytes, &read);
    // The read status is tested before `doc`, so a file that could not be read is not reported as
    // bad JSON.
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
