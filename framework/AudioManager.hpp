#pragma once
/// The sound manager: effects by sound name, music by track name with a cross-fade, and the
/// volumes and mute switch in the preference store ("Music Volume", "SFX Volume", "IsMute").
///
/// Sounds used by the game: "button", "splat", "deadSfx", "checkPoint", "dameSfx", "star",
/// "InDoor", "Victory", "TargetDisplay", "blink", "boom", "enemyDeath", "screamingZone", "water".

#include <string>
#include <vector>

#include "engine/AudioSource.hpp"
#include "engine/Coroutine.hpp"
#include "engine/Fields.hpp"
#include "engine/PlayerPrefs.hpp"
#include "framework/MusicTrack.hpp"
#include "framework/SingletonBehaviour.hpp"
#include "framework/Sound.hpp"

namespace starlock {

class AudioManager final : public SingletonBehaviour<AudioManager> {
public:
    static void Describe(engine::Fields<AudioManager>& f) {
        f("tracks", &AudioManager::tracks).Doc("music tracks, by name");
        f("sounds", &AudioManager::sounds).Doc("sound effects, by name");
        f("music_volume_max", &AudioManager::music_volume_max)
            .Unit("fraction")
            .Range(0, 1)
            .Doc("factor applied to the music volume");
        f.Method("Shot", &AudioManager::Shot);
        f.Method("PlayMusic", &AudioManager::PlayMusic);
        f.Method("ChangeMusicVolume", &AudioManager::ChangeMusicVolume);
        f.Method("ChangeSFXVolume", &AudioManager::ChangeSFXVolume);
        f.Method("MusicOn", &AudioManager::MusicOn);
        f.Method("EffectOn", &AudioManager::EffectOn);
        f.Method("Mute", &AudioManager::Mute);
    }

    /// Names of the sounds played in the current mix window (shared).
    static inline std::vector<std::string> mixBuffer;
    /// Length of a mix window, seconds of real time (shared).
    static inline float mixBufferClearDelay = 0.05f;
    /// Empties the mix window and gives it its start length (between runs).
    static void ResetShared() {
        mixBuffer.clear();
        mixBufferClearDelay = 0.05f;
    }

    /// Plays the music; added to the manager's object at creation.
    engine::Ref<engine::AudioSource> music;
    /// Plays the effects: the audio source the manager's object already carries.
    engine::Ref<engine::AudioSource> sfx;
    /// Music by name.
    std::vector<MusicTrack> tracks;
    /// Effects by name.
    std::vector<Sound> sounds;
    /// Factor applied to the music volume.
    float music_volume_max = 1;
    /// Name of the track last asked for.
    std::string currentTrack;

    /// The stored sound settings: "Music Volume" and "SFX Volume" (default 1), "IsMute" (1 = muted).
    static constexpr engine::PrefValue<float> kMusicVolume{"Music Volume", 1.0f};
    static constexpr engine::PrefValue<float> kSfxVolume{"SFX Volume", 1.0f};
    static constexpr engine::PrefValue<bool> kIsMute{"IsMute", false};
    static float musicVolume() { return kMusicVolume.Get(); }
    static void SetMusicVolume(float v) { kMusicVolume.Set(v); }
    static float sfxVolume() { return kSfxVolume.Get(); }
    static void SetSfxVolume(float v) { kSfxVolume.Set(v); }
    static bool IsMute() { return kIsMute.Get(); }
    static void SetIsMute(bool v) { kIsMute.Set(v); }

    /// Plays the effect named `clip` once; a name plays at most once per mix window.
    void Shot(const std::string& clip);
    /// Switches the music to the named track with a cross-fade in real time; a name no track
    /// has fades the music out and stops it.
    void PlayMusic(const std::string& trackName);
    /// The first sound with that name, or null.
    const Sound* GetSoundByName(const std::string& name) const;
    /// Stores the music volume and applies v × music_volume_max.
    void ChangeMusicVolume(float v);
    /// Stores the effect volume and applies it.
    void ChangeSFXVolume(float v);
    /// State of a sound-off toggle: true = music volume 0, false = 0.5.
    void MusicOn(bool value);
    /// State of a sound-off toggle: true = effect volume 0, false = 1.
    void EffectOn(bool value);
    /// Pauses (true) or resumes (false) every sound of the game, and stores "IsMute".
    void Mute(bool value);

    void Awake() override;

private:
    engine::Coroutine MixWindow();
    engine::Coroutine CrossFade(engine::Asset<engine::AudioClip> clip);
    float MusicLevel() const { return musicVolume() * music_volume_max; }
};

}  // namespace starlock
