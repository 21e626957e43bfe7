#pragma once
/// The clip player that UI panels use.

#include <string>
#include <vector>

#include "engine/AnimationClip.hpp"
#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"

namespace engine {

/// Plays keyframed clips (AnimationClip) on its object and its descendants.
///
/// Every clip has a state: a position in seconds and an enabled flag. Play(name) rewinds the
/// clip and enables it; the UI module then advances enabled clips every frame (game time, or
/// real time with unscaledTime) and applies them, and a clip that reaches its end is applied at
/// its end and disabled. A panel may instead drive a clip by hand, in real time:
///
///     anim->Play(clip); anim->SetPosition(clip, 0);
///     while (anim->Position(clip) < anim->Length(clip)) {
///         anim->SetClipEnabled(clip, true);
///         anim->SetPosition(clip, anim->Position(clip) + step);
///         anim->Sample();
///         anim->SetClipEnabled(clip, false);
///         co_await NextFrame{};
///     }
///
/// Sampling at a key's time or at or past the end gives the key values exactly.
class Animation final : public Behaviour {
public:
    static void Describe(Fields<Animation>& f) {
        f("clips", &Animation::clips).Doc("the clips this player knows, by their names");
        f("clip", &Animation::clip).Doc("name of the default clip (played by Play() and playAutomatically)");
        f("playAutomatically", &Animation::playAutomatically)
            .Doc("plays the default clip each time the object is enabled");
        f("unscaledTime", &Animation::unscaledTime)
            .Doc("clips advance on real time instead of game time (they run while paused)");
    }

    /// The clips this player knows, by their names.
    std::vector<AnimationClipEntry> clips;
    /// Name of the default clip (played by Play() and playAutomatically).
    std::string clip;
    /// Plays the default clip each time the object is enabled.
    bool playAutomatically = false;
    /// Playing clips advance on real time instead of game time (so they run while paused).
    bool unscaledTime = false;

    /// Rewinds `name` to 0 and enables it; other clips are disabled. False when unknown.
    bool Play(const std::string& name);
    /// Plays the default clip.
    bool Play() { return Play(clip); }
    /// Disables every clip (positions stay).
    void Stop();
    void Stop(const std::string& name);
    bool Has(const std::string& name) const;
    /// Length in seconds; 0 when unknown.
    float Length(const std::string& name) const;
    /// Position in seconds; 0 when unknown.
    float Position(const std::string& name) const;
    void SetPosition(const std::string& name, float seconds);
    bool IsClipEnabled(const std::string& name) const;
    void SetClipEnabled(const std::string& name, bool enabled);
    /// Applies every enabled clip at its position now, in list order.
    void Sample();
    /// True while any clip is enabled and short of its end.
    bool IsPlaying() const;
    bool IsPlaying(const std::string& name) const;
    /// Adds (or replaces) a clip made by code.
    void AddClip(std::shared_ptr<AnimationClip> clip);

    /// Advances enabled clips by the frame's time and applies them (the UI module calls it).
    void Step(float gameDt, float realDt);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct State {
        std::shared_ptr<AnimationClip> clip;
        float position = 0;
        bool enabled = false;
    };
    State* Find(const std::string& name);
    const State* Find(const std::string& name) const;
    void BuildStates();
    std::vector<State> _states;
    bool _built = false;
};

}  // namespace engine
