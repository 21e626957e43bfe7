/*
 * Plays clips through SDL_mixer or, when no device is open, keeps time for them so that voices
 * still end. StartVoice logs the play, claims a mixer channel and returns an id; later calls find
 * the voice by that id, and Update removes voices that have ended. `channelVoice` ties a channel
 * to the voice now using it, which matters because the mixer gives a finished channel to a later
 * sound. The log of plays belongs to the process, not to one module.
 */
#include "engine/AudioModule.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstring>
#include <map>

#include "core/TextStore.hpp"
#include "engine/AudioListener.hpp"
#include "engine/AudioSource.hpp"
#include "engine/FileReader.hpp"
#include "engine/GameObject.hpp"
#include "engine/Log.hpp"
#include "engine/Registry.hpp"
#include "engine/Time.hpp"
#include "engine/Transform.hpp"
#include "platform/audio/ClipLoader.hpp"
#include "platform/audio/MixerApi.hpp"

namespace engine {
namespace {

constexpr int kChannels = 32;
AudioModule* g_current = nullptr;
// The mixer, once a device is open (every mixer call below is behind a device check).
const platform::MixerApi* g_mix = nullptr;

struct PlayRecord {
    PlayRecord() { plays.reserve(1024); }
    std::vector<AudioPlay> plays;
    TextStore texts;
    std::string path;  // a source's path is written here first (its room is kept)
};
PlayRecord& TheRecord() {
    static PlayRecord record;
    return record;
}
std::vector<AudioPlay>& PlayLog() {
    return TheRecord().plays;
}

// One warning per process about running without sound.
void WarnNoDevice(const std::string& why) {
    static bool warned = false;
    if (!warned) Log::Warning("audio: " + why + "; sounds are counted, not heard");
    warned = true;
}

}  // namespace

struct AudioModule::Impl {
    struct Voice {
        int id = 0;
        Ref<AudioSource> source;
        // Tells a voice started without a source from one whose source has since gone; only the
        // second has to end.
        bool hasSource = false;
        std::shared_ptr<AudioClip> clip;
        float volume = 1;
        bool loop = false, oneShot = false, muted = false, paused = false;
        double remaining = 0;  // without a device: seconds left of this pass
        std::uint64_t startFrame = 0;
        int channel = -1;
    };

    bool device = false;
    bool focusPaused = false;
    int nextId = 1;
    std::vector<Voice> voices;
    std::map<std::string, Mix_Chunk*> chunks;  // by clip path; null = could not decode
    // The id of the voice using each channel; 0 is nobody, which is why ids start at 1. A voice
    // whose channel shows another id has ended, even though its own `channel` still holds the
    // number.
    int channelVoice[kChannels] = {};

    Voice* Find(int id) {
        for (Voice& v : voices)
            if (v.id == id) return &v;
        return nullptr;
    }
    bool Paused(const Voice& v) const { return v.paused || focusPaused || AudioListener::pause(); }
    // A voice at 0.5 under a listener at 0.5 gives 0.25, and 0.25 * 128 is 32 on the mixer's
    // scale.
    int MixVolume(const Voice& v) const {
        float vol = v.muted ? 0.0f : v.volume * AudioListener::volume();
        return static_cast<int>(std::lround(Mathf::Clamp01(vol) * MIX_MAX_VOLUME));
    }
    // Decodes a clip on its first play and keeps the chunk by path until the destructor. A failure
    // is cached as null, so the file is not read again for that path.
    Mix_Chunk* ChunkFor(AudioClip& clip) {
        if (clip.placeholder) return nullptr;
        auto it = chunks.find(clip.path);
        if (it != chunks.end()) return it->second;
        // Read through the engine's reader (regular files only, size capped), decoded from memory.
        std::string bytes, why;
        Mix_Chunk* c = nullptr;
        if (ReadFile(Assets::Resolve(clip.path), bytes, &why) == ReadStatus::Ok &&
            bytes.size() <= static_cast<std::size_t>(INT32_MAX)) {
            // The 1 makes the mixer close `rw`. The chunk holds its own decoded samples, so
            // `bytes` may go out of scope afterwards.
            if (SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())))
                c = g_mix->LoadWAV_RW(rw, 1);
            if (!c) why = SDL_GetError();
        }
        if (!c) {
            Log::Warning("audio clip '" + clip.path + "': cannot decode (" + why + "); it plays as silence");
            clip.placeholder = true;
        }
        chunks[clip.path] = c;
        return c;
    }
    // The id check keeps a voice that has already ended from cutting off the sound that took over
    // its channel.
    void Halt(Voice& v) {
        if (device && v.channel >= 0 && channelVoice[v.channel] == v.id) {
            g_mix->HaltChannel(v.channel);
            channelVoice[v.channel] = 0;
        }
        v.channel = -1;
    }
    bool Alive(const Voice& v) const {
        if (v.hasSource) {
            AudioSource* s = v.source.Get();
            if (!s || s->IsDestroying() || !s->isActiveAndEnabled()) return false;
        }
        if (device)
            return v.channel >= 0 && channelVoice[v.channel] == v.id &&
                   (g_mix->Playing(v.channel) || g_mix->Paused(v.channel));
        // Without a device, a clip of length 0 counts as alive during the frame it started in,
        // then ends unless it loops.
        return v.loop || v.remaining > 0 || v.startFrame == Time::frameCount;
    }
};

AudioModule::AudioModule(bool openDevice) : _impl(std::make_unique<Impl>()) {
    g_current = this;
    _impl->voices.reserve(2 * kChannels);  // starting a sound in play allocates nothing
    AudioListener::Reset();
    if (!Assets::HasLoader<AudioClip>()) Assets::SetLoader<AudioClip>(audio::LoadClip);
    // Headless runs are silent by design: no device, and no warning about it.
    if (!openDevice) return;
    // From here on, an early return first closes what was opened and leaves `device` false, the
    // flag that the mixer calls and the destructor go by.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        WarnNoDevice(std::string("no audio device (") + SDL_GetError() + ")");
        return;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    // SDL's dummy driver opens but makes no sound, so it is treated as no device and voices are
    // timed by `remaining`.
    if (driver && std::strcmp(driver, "dummy") == 0) {
        WarnNoDevice("the audio driver is 'dummy'");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    std::string noMixer;
    g_mix = platform::Mixer(&noMixer);
    if (!g_mix) {
        WarnNoDevice("the sound mixer cannot be loaded (" + noMixer + ")");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    g_mix->Init(MIX_INIT_OGG);
    if (g_mix->OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        // The error text is read before the two Quit calls, which could replace it.
        WarnNoDevice(std::string("cannot open the audio device (") + SDL_GetError() + ")");
        g_mix->Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    // SDL_mixer starts with 8 channels. The number asked for must match the size of
    // `channelVoice`, which is indexed by channel.
    g_mix->AllocateChannels(kChannels);
    _impl->device = true;
}

AudioModule::~AudioModule() {
    if (_impl->device) {
        // Channels stop before the chunks they play are freed, and the chunks are freed while the
        // mixer is still open.
        g_mix->HaltChannel(-1);
        for (auto& [path, chunk] : _impl->chunks)
            if (chunk) g_mix->FreeChunk(chunk);
        g_mix->CloseAudio();
        g_mix->Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    if (g_current == this) g_current = nullptr;
}

AudioModule* AudioModule::Current() {
    return g_current;
}
bool AudioModule::hasDevice() const {
    return _impl->device;
}

// Includes muted plays and those that found no channel, since StartVoice records a play before it
// tries the device.
int AudioModule::PlayCount(const std::string& clipPath) {
    int n = 0;
    for (const AudioPlay& p : PlayLog()) n += p.clip == clipPath;
    return n;
}
const std::vector<AudioPlay>& AudioModule::Plays() {
    return PlayLog();
}
void AudioModule::ClearPlays() {
    // The records hold what `texts.Keep` returned, so both are emptied together.
    PlayLog().clear();
    TheRecord().texts.Clear();
}
void AudioModule::Record(const AudioPlay& play, const Transform* from) {
    PlayRecord& r = TheRecord();
    AudioPlay kept = play;
    kept.clip = r.texts.Keep(play.clip);
    if (from) {
        r.path.clear();
        from->AppendPath(r.path);
        kept.source = r.texts.Keep(r.path);
    } else {
        kept.source = r.texts.Keep(play.source);
    }
    r.plays.push_back(kept);
}

void AudioModule::SetFocusPause(bool paused) {
    _impl->focusPaused = paused;
    ApplyGlobalPause();
}

// Returns the voice's id, or 0 when nothing will play: no clip, a clip that cannot be decoded, or
// no free channel. A null clip is not recorded either.
int AudioModule::StartVoice(AudioSource* source, const std::shared_ptr<AudioClip>& clip, float volume,
                            bool loop, bool oneShot, bool muted) {
    if (!clip) return 0;
    Impl::Voice v;
    v.id = _impl->nextId++;
    v.hasSource = source != nullptr;
    v.source = source;
    v.clip = clip;
    // NaN and infinity become 0; other values are clamped to 0..1.
    v.volume = Mathf::Clamp01(std::isfinite(volume) ? volume : 0);
    v.loop = loop;
    v.oneShot = oneShot;
    v.muted = muted;
    v.remaining = clip->length;
    v.startFrame = Time::frameCount;
    Record({clip->path, "", muted ? 0 : v.volume, oneShot, loop, muted, Time::realtimeSinceStartup},
           source && source->gameObject() ? source->transform() : nullptr);
    if (_impl->device) {
        Mix_Chunk* chunk = _impl->ChunkFor(*clip);
        if (!chunk) return 0;  // silence: counted, nothing plays
        // The first -1 asks for any free channel, the loop count is -1 for endless or 0 for a
        // single pass, and the last -1 sets no time limit.
        int ch = g_mix->PlayChannelTimed(-1, chunk, loop ? -1 : 0, -1);
        if (ch < 0 || ch >= kChannels) return 0;  // every channel busy: this one is dropped
        // Replaces the id of the voice that had this channel before; Update then finds that voice
        // no longer alive and removes it.
        _impl->channelVoice[ch] = v.id;
        v.channel = ch;
        g_mix->Volume(ch, _impl->MixVolume(v));
        // The mixer starts the sound playing, so one begun during a pause must be paused at once.
        if (_impl->Paused(v)) g_mix->Pause(ch);
    }
    _impl->voices.push_back(std::move(v));
    return _impl->voices.back().id;
}

void AudioModule::StopVoice(int voice) {
    for (size_t i = 0; i < _impl->voices.size(); ++i)
        if (_impl->voices[i].id == voice) {
            _impl->Halt(_impl->voices[i]);
            _impl->voices.erase(_impl->voices.begin() + static_cast<long>(i));
            return;
        }
}

// Sets the voice's own flag and lets ApplyGlobalPause work out the result, so lifting it while
// another reason to pause holds keeps the voice paused.
void AudioModule::PauseVoice(int voice, bool paused) {
    if (Impl::Voice* v = _impl->Find(voice)) {
        v->paused = paused;
        ApplyGlobalPause();
    }
}

// A voice's own pause makes this false; a pause from focus or the listener does not.
bool AudioModule::VoicePlaying(int voice) const {
    for (const Impl::Voice& v : _impl->voices)
        if (v.id == voice) return !v.paused && _impl->Alive(v);
    return false;
}

void AudioModule::SetVoiceVolume(int voice, float volume) {
    if (Impl::Voice* v = _impl->Find(voice)) {
        v->volume = Mathf::Clamp01(std::isfinite(volume) ? volume : 0);
        if (_impl->device && v->channel >= 0) g_mix->Volume(v->channel, _impl->MixVolume(*v));
    }
}

// Volumes are set again too, since the listener's volume is part of them. Without a device there
// is no channel to change, and Update reads the pause flags itself.
void AudioModule::ApplyGlobalPause() {
    if (!_impl->device) return;
    for (Impl::Voice& v : _impl->voices) {
        if (v.channel < 0 || _impl->channelVoice[v.channel] != v.id) continue;
        if (_impl->Paused(v))
            g_mix->Pause(v.channel);
        else
            g_mix->Resume(v.channel);
        g_mix->Volume(v.channel, _impl->MixVolume(v));
    }
}

void AudioModule::Update() {
    auto& voices = _impl->voices;
    for (size_t i = 0; i < voices.size();) {
        Impl::Voice& v = voices[i];
        // The start frame is not charged, so the sound gets its full length from the next frame
        // on. A looping 2 s clip with 0.1 s left and a 0.3 s frame drops to -0.2 and wraps to 1.8.
        if (!_impl->device && !_impl->Paused(v) && v.startFrame != Time::frameCount) {
            v.remaining -= Time::unscaledDeltaTime;
            if (v.loop && v.remaining <= 0 && v.clip->length > 0) v.remaining += v.clip->length;
        }
        if (!_impl->Alive(v)) {
            _impl->Halt(v);
            // Erasing moves the next voice into slot i, so i stays as it is, and `v` must not be
            // used after this.
            voices.erase(voices.begin() + static_cast<long>(i));
            continue;
        }
        if (v.hasSource && _impl->device && v.channel >= 0) {
            // Volume and mute changes on the source apply to what it is playing.
            if (AudioSource* s = v.source.Get()) {
                // A one-shot keeps its own volume, though it still follows the source's mute.
                // Other voices take the source's volume, replacing one set by SetVoiceVolume.
                if (!v.oneShot) v.volume = Mathf::Clamp01(s->volume);
                v.muted = s->mute;
                g_mix->Volume(v.channel, _impl->MixVolume(v));
            }
        }
        ++i;
    }
}

void AudioModule::SceneUnloading() {}

void RegisterAudioTypes(Registry& registry) {
    if (!Assets::HasLoader<AudioClip>()) Assets::SetLoader<AudioClip>(audio::LoadClip);
    registry.Register<AudioSource>();
    registry.Register<AudioListener>(&AudioListener::Reset);
}

// A repeated call returns the module already there, so the device is not opened twice.
AudioModule* AddAudioModule(Engine& engine) {
    if (auto* existing = engine.GetModule<AudioModule>()) return existing;
    return engine.AddModule<AudioModule>(!engine.headless());
}

}  // namespace engine
