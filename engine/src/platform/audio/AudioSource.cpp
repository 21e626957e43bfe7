/*
 * Plays one source's sound through the current AudioModule, or just records the request when there
 * is no module. Play keeps the voice it started in _voice, where 0 means none, and the other
 * controls act on that voice alone. One-shots do not store their voice, so Stop, Pause and
 * isPlaying pass them by.
 */
#include "engine/AudioSource.hpp"

#include <algorithm>
#include <cmath>

#include "engine/AudioModule.hpp"
#include "engine/GameObject.hpp"
#include "engine/Time.hpp"

namespace engine {
namespace {

void RecordWithoutModule(const AudioSource& s, const AudioClip& clip, float volume, bool oneShot) {
    AudioModule::Record(
        {clip.path, "", s.mute ? 0 : volume, oneShot, !oneShot && s.loop, s.mute, Time::realtimeSinceStartup},
        s.gameObject() ? s.transform() : nullptr);
}

}  // namespace

void AudioSource::Play() {
    Stop();
    if (!clip) return;
    if (AudioModule* m = AudioModule::Current())
        _voice = m->StartVoice(this, clip.ptr, volume, loop, false, mute);
    else
        RecordWithoutModule(*this, *clip.get(), volume, false);
}

void AudioSource::Stop() {
    if (_voice)
        if (AudioModule* m = AudioModule::Current()) m->StopVoice(_voice);
    // Cleared even when no module is left, so a later call cannot act on an old voice.
    _voice = 0;
}

void AudioSource::Pause() {
    if (_voice)
        if (AudioModule* m = AudioModule::Current()) m->PauseVoice(_voice, true);
}

void AudioSource::UnPause() {
    if (_voice)
        if (AudioModule* m = AudioModule::Current()) m->PauseVoice(_voice, false);
}

bool AudioSource::isPlaying() const {
    AudioModule* m = AudioModule::Current();
    return _voice && m && m->VoicePlaying(_voice);
}

void AudioSource::PlayOneShot(const Asset<AudioClip>& oneShot, float volumeScale) {
    if (!oneShot) return;
    // A negative or non-finite scale becomes 0, so the one-shot still starts but silently; a scale
    // above 1 is kept.
    float v = volume * (std::isfinite(volumeScale) ? std::max(0.0f, volumeScale) : 0.0f);
    if (AudioModule* m = AudioModule::Current())
        m->StartVoice(this, oneShot.ptr, v, false, true, mute);
    else
        RecordWithoutModule(*this, *oneShot.get(), v, true);
}

void AudioSource::SetClip(const Asset<AudioClip>& newClip) {
    Stop();
    clip = newClip;
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

}  // namespace engine
