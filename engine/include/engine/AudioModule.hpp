#pragma once
/// Audio on SDL2_mixer. With a device, sources are mixed on SDL_mixer channels. Without one
/// (headless runs, SDL_AUDIODRIVER=dummy, no sound card) one warning says so and nothing is
/// heard; either way every play is recorded so tests can assert on what would have played.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Engine.hpp"

namespace engine {

class AudioSource;
class Registry;
struct AudioClip;

class Transform;

/// One recorded play. Its texts are kept by the record (valid until ClearPlays), so recording a
/// play in a frame allocates nothing.
struct AudioPlay {
    /// The clip's asset path.
    std::string_view clip;
    /// Object path of the source ("" for none), as it was when the play began.
    std::string_view source;
    /// Effective volume 0..1 (source volume × one-shot scale; mute gives 0).
    float volume = 1;
    bool oneShot = false;
    bool loop = false;
    bool muted = false;
    /// Real seconds since start when it began.
    double time = 0;
};

class AudioModule final : public EngineModule {
public:
    /// `openDevice` false (headless) never touches the sound card.
    explicit AudioModule(bool openDevice);
    ~AudioModule() override;

    /// The module of the current engine, or null.
    static AudioModule* Current();
    /// A sound card is open and mixing.
    bool hasDevice() const;

    /// Plays so far whose clip path equals `clipPath` (muted ones included).
    static int PlayCount(const std::string& clipPath);
    /// Every play so far, in order.
    static const std::vector<AudioPlay>& Plays();
    static void ClearPlays();
    /// Adds a play to the record (sources call it; also when no module runs); its texts are
    /// copied. `from`, when given, is the source object, whose path replaces `play.source`.
    static void Record(const AudioPlay& play, const Transform* from = nullptr);

    /// Pauses everything while the window has no focus (separate from AudioListener's pause).
    void SetFocusPause(bool paused);

    // Used by AudioSource. Voices are small handles; 0 is "none".
    int StartVoice(AudioSource* source, const std::shared_ptr<AudioClip>& clip, float volume, bool loop,
                   bool oneShot, bool muted);
    void StopVoice(int voice);
    void PauseVoice(int voice, bool paused);
    bool VoicePlaying(int voice) const;
    void SetVoiceVolume(int voice, float volume);
    void ApplyGlobalPause();

    void Update() override;
    void SceneUnloading() override;

    struct Impl;

private:
    std::unique_ptr<Impl> _impl;
};

/// Registers AudioSource and AudioListener and installs the AudioClip loader.
void RegisterAudioTypes(Registry& registry);
/// Adds the audio module (headless engines get one without a device).
AudioModule* AddAudioModule(Engine& engine);

}  // namespace engine
