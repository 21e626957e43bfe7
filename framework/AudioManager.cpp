/*
 * Plays one-shot effects through one audio source and cross-faded music through another, with
 * volumes and mute kept in the preference store. Awake must run first, since it sets both sources
 * and starts the coroutine that empties the shared list of recently played names. Volume changes
 * are stored and applied together, and the cross-fade reads the stored level again as it runs.
 */
#include "framework/AudioManager.hpp"

#include <algorithm>

#include "engine/AudioListener.hpp"
#include "engine/GameObject.hpp"
#include "engine/PlayerPrefs.hpp"
#include "engine/Time.hpp"

namespace starlock {

using namespace engine;

void AudioManager::Awake() {
    // Fetched before the music source is added, so this is the source the object already carries.
    sfx = GetComponent<AudioSource>();
    // Room for the sounds of a busy moment (a star taken, the results page's reveal): a sound in
    // play allocates nothing.
    if (mixBuffer.capacity() < 16) mixBuffer.reserve(16);
    AudioSource* made = gameObject()->AddComponent<AudioSource>();
    made->playOnAwake = false;
    music = made;
    // Writing the values back stores the defaults on a first run.
    SetSfxVolume(sfxVolume());
    SetMusicVolume(musicVolume());
    // Has to follow the assignment of music, because the volume is applied through that reference.
    ChangeMusicVolume(musicVolume());
    ChangeSFXVolume(sfxVolume());
    if (IsMute()) AudioListener::SetPause(true);
    StartCoroutine(MixWindow(), "AudioManager.MixWindow");
    CheckInstance();
}

Coroutine AudioManager::MixWindow() {
    float time = 0;
    while (true) {
        // With 20 ms frames the list is cleared every third frame. The window runs on its own
        // clock rather than from a sound's start, and unscaled time keeps it going when game time
        // is stopped.
        if (time >= mixBufferClearDelay) {
            mixBuffer.clear();
            time = 0;
        }
        time += Time::unscaledDeltaTime;
        co_await NextFrame{};
    }
}

const Sound* AudioManager::GetSoundByName(const std::string& name) const {
    for (const Sound& s : sounds)
        if (s.name == name) return &s;
    return nullptr;
}

void AudioManager::Shot(const std::string& clip) {
    const Sound* sound = GetSoundByName(clip);
    if (!sound) return;
    // A repeat within the window is dropped, so the same effect asked for by several objects at
    // once does not stack.
    if (std::find(mixBuffer.begin(), mixBuffer.end(), clip) != mixBuffer.end()) return;
    if (sound->clips.empty()) return;
    mixBuffer.push_back(clip);
    if (AudioSource* source = sfx.Get()) source->PlayOneShot(sound->clips.front(), 1.0f);
}

void AudioManager::PlayMusic(const std::string& trackName) {
    // The name is recorded even if no track has it or the object is inactive and no fade starts.
    if (!trackName.empty()) currentTrack = trackName;
    Asset<AudioClip> clip;
    for (const MusicTrack& t : tracks)
        if (t.name == trackName) clip = t.track;
    if (!gameObject()->activeInHierarchy()) return;
    StartCoroutine(CrossFade(clip), "AudioManager.CrossFade");
}

// The clip is taken by value so that the coroutine holds its own copy after PlayMusic has
// returned.
Coroutine AudioManager::CrossFade(Asset<AudioClip> clip) {
    float delay = 0.3f;
    if (AudioSource* m = music.Get(); m && !m->clip.empty()) {
        while (delay > 0) {
            // The source is looked up again after each suspension, as it may have been destroyed
            // in between.
            if (AudioSource* s = music.Get()) s->volume = delay * MusicLevel();
            delay -= Time::unscaledDeltaTime;
            co_await NextFrame{};
        }
    }
    AudioSource* m = music.Get();
    if (!m) co_return;
    m->SetClip(clip);
    if (clip.empty()) {
        m->Stop();
        co_return;
    }
    delay = 0;
    if (!m->isPlaying()) m->Play();
    while (delay < 0.3f) {
        if (AudioSource* s = music.Get()) s->volume = delay * MusicLevel();
        delay += Time::unscaledDeltaTime;
        co_await NextFrame{};
    }
    if (AudioSource* s = music.Get()) {
        s->volume = MusicLevel();
        s->loop = true;
    }
}

void AudioManager::ChangeMusicVolume(float v) {
    SetMusicVolume(v);
    // The unscaled value is what gets stored: v = 0.5 with a maximum of 0.6 stores 0.5 and plays
    // at 0.3.
    if (AudioSource* m = music.Get()) m->volume = v * music_volume_max;
}

void AudioManager::ChangeSFXVolume(float v) {
    SetSfxVolume(v);
    if (AudioSource* s = sfx.Get()) s->volume = v;
}

void AudioManager::MusicOn(bool value) {
    ChangeMusicVolume(value ? 0.0f : 0.5f);
}

void AudioManager::EffectOn(bool value) {
    ChangeSFXVolume(value ? 0.0f : 1.0f);
}

void AudioManager::Mute(bool value) {
    AudioListener::SetPause(value);
    SetIsMute(value);
}

}  // namespace starlock
