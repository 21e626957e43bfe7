#pragma once
/// Plays audio clips: one main clip (Play/Stop/Pause, optionally looping; a music source is just
/// a looping source) and any number of overlapping one-shots. Without an audio device (headless
/// runs, SDL_AUDIODRIVER=dummy, no sound card) nothing is heard, but every play is counted by
/// AudioModule and isPlaying follows the clip's length in real time.

#include "engine/Asset.hpp"
#include "engine/AudioClip.hpp"
#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"

namespace engine {

class AudioSource final : public Behaviour {
public:
    static void Describe(Fields<AudioSource>& f) {
        f("clip", &AudioSource::clip).Doc("the sound played");
        f("volume", &AudioSource::volume)
            .Unit("fraction")
            .Range(0, 1)
            .Doc("loudness; changes apply to what is playing");
        f("loop", &AudioSource::loop).Doc("start again at the end");
        f("playOnAwake", &AudioSource::playOnAwake)
            .Doc("play the clip each time the source becomes active and enabled");
        f("mute", &AudioSource::mute).Doc("silences the source (plays still count, as muted)");
        f.Method("Play", &AudioSource::Play);
        f.Method("Stop", &AudioSource::Stop);
    }

    Asset<AudioClip> clip;
    /// 0..1; changes apply to what is playing.
    float volume = 1;
    bool loop = false;
    /// Play the clip each time the source becomes active and enabled.
    bool playOnAwake = true;
    /// Silences the source (plays are still counted, as muted).
    bool mute = false;

    /// Plays the main clip from the start.
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    /// The main clip is playing (paused counts as not playing).
    bool isPlaying() const;
    /// Plays `clip` once at volume × volumeScale, overlapping whatever else plays.
    void PlayOneShot(const Asset<AudioClip>& oneShot, float volumeScale = 1);
    /// Replaces the main clip; stops the old one.
    void SetClip(const Asset<AudioClip>& newClip);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// The module's handle of the main clip's voice (0 = none).
    int voice() const { return _voice; }

private:
    int _voice = 0;
};

}  // namespace engine
