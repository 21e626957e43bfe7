#pragma once
/// The ear of the scene and the global audio switches. Pausing stops every sound where it is
/// (music and effects) until unpaused; new plays while paused start paused.

#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"

namespace engine {

class AudioListener final : public Behaviour {
public:
    static void Describe(Fields<AudioListener>&) {}

    /// Pauses or resumes every sound.
    static void SetPause(bool paused);
    static bool pause();
    /// Master volume, 0..1.
    static void SetVolume(float volume);
    static float volume();
    /// The window pauses all audio while it has no focus (default on).
    static inline bool pauseOnFocusLoss = true;
    /// Back to unpaused, full volume (tests and new engines).
    static void Reset();
};

}  // namespace engine
