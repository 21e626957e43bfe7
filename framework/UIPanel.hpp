#pragma once
/// One panel of the user interface: shows and hides its object, optionally with a clip of its
/// clip player, played by hand on real time so it runs while the game is paused.

#include <string>

#include "engine/Animation.hpp"
#include "engine/Behaviour.hpp"
#include "engine/Coroutine.hpp"
#include "engine/Fields.hpp"

namespace starlock {

class UIPanel final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<UIPanel>& f) {
        f("hide", &UIPanel::hide).Doc("clip played when the panel hides; empty hides it at once");
        f("show", &UIPanel::show).Doc("clip played when the panel shows; empty plays none");
        f.Method("DeActive", &UIPanel::DeActive);
        f.Method("Play", &UIPanel::Play);
        f.Method("PlayClip", &UIPanel::PlayClip);
    }

    /// Number of panels (of every scene) whose clip is playing now.
    static inline int uiAnimation = 0;
    /// No clip counted as playing (between runs).
    static void ResetShared() { uiAnimation = 0; }

    /// While true, page switches leave this panel as it is; cleared each time it is enabled.
    bool freez = false;
    /// Clip played when the panel hides; empty = hide at once.
    std::string hide;
    /// Clip played when the panel shows; empty = none.
    std::string show;
    /// The clip the panel plays or played last.
    std::string currentClip;
    /// The panel's own clip player, taken at creation (may be null).
    engine::Ref<engine::Animation> anim;

    /// A clip of this panel is playing.
    bool isPlaying() const { return _isPlaying; }
    /// Sets the flag, keeping uiAnimation in step (setting the same value changes nothing).
    void SetIsPlaying(bool value);

    /// Shows or hides the panel's object, with its clip unless `immediate` (then the clip jumps
    /// to its end). Showing an active panel or hiding an inactive one does nothing.
    void SetVisible(bool visible, bool immediate);
    /// Starts the clip sequence for `clip`.
    void Play(const std::string& clip);
    /// Play(clip), unless a clip of this panel is already playing.
    void PlayClip(const std::string& clip);
    /// Deactivates the panel's object.
    void DeActive();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Coroutine ClipSequence(std::string clip);
    bool _isPlaying = false;
};

}  // namespace starlock
