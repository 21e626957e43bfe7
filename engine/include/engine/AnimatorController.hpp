#pragma once
/// The data of an animator: named parameters, states that each play a clip of sprite frames,
/// and the transitions between them. Loaded from a JSON asset file such as
/// "anim/Player.controller.json":
///
///     {
///       "parameters": [ { "name": "Grounded", "type": "bool", "default": false },
///                       { "name": "Hit", "type": "trigger" } ],
///       "states": [ { "name": "Idle", "frames": ["sprites/player_idle.png"], "fps": 8, "loop": true },
///                   { "name": "Hurt", "frames": ["sprites/player_hit.png"], "fps": 8, "loop": false } ],
///       "defaultState": "Idle",
///       "transitions": [
///         { "from": "Any", "to": "Hurt", "conditions": [ { "param": "Hit", "mode": "If" } ] },
///         { "from": "Hurt", "to": "Idle", "hasExitTime": true, "exitTime": 1 } ]
///     }
///
/// Parameter types: "bool", "int", "float", "trigger"; "default" is optional (false / 0).
/// Condition modes: "If" and "IfNot" (bool and trigger parameters), "Greater", "Less", "Equals"
/// and "NotEqual" (int and float parameters, against "threshold"). A transition from "Any" may
/// leave any state; it does not re-enter the state it would leave unless "canTransitionToSelf"
/// is true. "hasExitTime" waits until the state has played "exitTime" times its clip length
/// (1 = one full clip) before the conditions are looked at. "defaultState" defaults to the
/// first state.

#include <memory>
#include <string>
#include <vector>

#include "engine/EnumNames.hpp"
#include "engine/Json.hpp"

namespace engine {

enum class AnimatorParameterType { Bool, Int, Float, Trigger };
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };
template <>
inline const EnumNameList enumNames<AnimatorParameterType> = {
    {"bool", 0}, {"int", 1}, {"float", 2}, {"trigger", 3}};
template <>
inline const EnumNameList enumNames<AnimatorConditionMode> = {{"If", 0},   {"IfNot", 1},  {"Greater", 2},
                                                              {"Less", 3}, {"Equals", 4}, {"NotEqual", 5}};

class AnimatorController final {
public:
    struct Parameter {
        std::string name;
        AnimatorParameterType type = AnimatorParameterType::Bool;
        /// Bools and triggers: 0 or 1. Ints are whole numbers.
        float defaultValue = 0;
    };
    struct State {
        std::string name;
        /// Sprite asset paths, played in order.
        std::vector<std::string> frames;
        /// Frames per second of game time.
        float fps = 12;
        bool loop = true;
        /// Seconds of one pass through the frames.
        float ClipLength() const { return fps > 0 && !frames.empty() ? frames.size() / fps : 0; }
    };
    struct Condition {
        int parameter = -1;  // index into parameters
        AnimatorConditionMode mode = AnimatorConditionMode::If;
        float threshold = 0;
    };
    struct Transition {
        int from = -1;  // index into states, -1 for "Any"
        int to = 0;
        std::vector<Condition> conditions;
        bool hasExitTime = false;
        float exitTime = 1;
        bool canTransitionToSelf = false;
    };

    std::vector<Parameter> parameters;
    std::vector<State> states;
    int defaultState = 0;
    /// In file order; "Any" transitions are tried before those of the current state.
    std::vector<Transition> transitions;

    /// Reads a controller document. On a problem returns null and says in `error` where
    /// (`source`, the key path) and what was expected and found.
    static std::shared_ptr<AnimatorController> Parse(const Json& doc, const std::string& source,
                                                     std::string* error = nullptr);
    /// The asset loader: reads the file at an asset path. A missing or broken file logs one
    /// warning and gives an empty controller (no parameters, no states).
    static std::shared_ptr<AnimatorController> Load(const std::string& assetPath);

    /// Index of a parameter or state by name, or -1.
    int FindParameter(const std::string& name) const;
    int FindState(const std::string& name) const;
};

const char* ToString(AnimatorParameterType type);

}  // namespace engine
