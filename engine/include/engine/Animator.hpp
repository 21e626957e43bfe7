#pragma once
/// Plays sprite-frame clips on the sibling SpriteRenderer, driven by named parameters.
///
/// The states, parameters and transitions come from an AnimatorController asset. Game code sets
/// parameters by name (the names are data: "Grounded", "Hit", "OpenDoor", ...). The animator
/// steps in its LateUpdate, on game time times `speed`, so it stands still at time scale 0:
/// it advances the current state's clip, then takes at most one transition whose conditions
/// hold ("Any" transitions first, then those of the current state, each in file order), and
/// writes the current frame's sprite into the SpriteRenderer's `sprite`. A trigger stays set
/// until a transition that tests it is taken (or ResetTrigger).
///
/// Setting or reading a parameter the controller does not have, or with the wrong type, logs
/// one warning per name for this animator and is otherwise ignored.

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/AnimatorController.hpp"
#include "engine/Asset.hpp"
#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"
#include "engine/Sprite.hpp"

namespace engine {

class Registry;
class SpriteRenderer;

class Animator final : public Behaviour {
public:
    static void Describe(Fields<Animator>& f) {
        f("controller", &Animator::controller).Doc("the controller asset (\"anim/Player.controller.json\")");
        f("speed", &Animator::speed)
            .Unit("x")
            .Range(0, 1000)
            .Doc("playback speed; 1 = the clips' own frame rates, 0 = frozen");
    }

    /// The controller asset ("anim/Player.controller.json").
    Asset<AnimatorController> controller;
    /// Playback speed; 1 = the clips' own frame rates, 0 = frozen.
    float speed = 1;

    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    /// Sets a trigger: it stays set until a transition takes it.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool HasParameter(const std::string& name) const;

    /// Name of the state playing now ("" without a controller or states).
    std::string CurrentState() const;
    /// Seconds spent in the current state, speed applied.
    float CurrentStateTime() const { return _stateTime; }
    /// Index of the frame shown now within the current state's clip.
    int CurrentFrame() const { return _frame; }
    /// Asset path of the frame shown now ("" when none).
    std::string CurrentFramePath() const;
    /// Jumps to a state by name, from its first frame. Unknown names log a warning.
    void Play(const std::string& state);
    /// Replaces the controller (parameters go back to their defaults, the default state starts).
    void SetController(std::shared_ptr<AnimatorController> value);

    void Awake() override;
    void LateUpdate() override;

private:
    void Bind();
    void Enter(int state);
    void ShowFrame(bool force);
    bool ConditionsHold(const AnimatorController::Transition& t) const;
    /// Index of the parameter, or -1 after the one warning for that name.
    int Lookup(const std::string& name, AnimatorParameterType type, bool reading, const char* what) const;

    std::shared_ptr<AnimatorController> _bound;
    std::vector<float> _values;  // one per controller parameter
    int _state = -1;
    float _stateTime = 0;
    int _frame = -1;
    Ref<SpriteRenderer> _renderer;
    std::vector<std::vector<Asset<Sprite>>> _frameSprites;  // per state of the bound controller
    mutable std::unordered_set<std::string> _warned;
};

/// Registers the Animator type and installs the AnimatorController asset loader.
void RegisterAnimatorTypes(Registry& registry);

}  // namespace engine
