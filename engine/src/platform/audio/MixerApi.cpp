/*
 * Opens SDL_mixer at run time and hands out a table of its functions. The first call of Mixer does
 * the loading and later calls share that result, so UseMixerLibrary has to run before it to have
 * an effect.
 */
#include "platform/audio/MixerApi.hpp"

#include "platform/SharedLibrary.hpp"

namespace engine::platform {
namespace {

std::string& Soname() {
    static std::string name = STARLOCK_MIXER_SONAME;
    return name;
}

struct Loaded {
    MixerApi api;
    bool ok = false;
    std::string why;
};

Loaded Load() {
    Loaded l;
    static SharedLibrary library(Soname());
    if (!library.Open(&l.why)) return l;
    std::string missing;
    MixerApi& a = l.api;
    library.Bind(a.Init, "Mix_Init", missing);
    library.Bind(a.Quit, "Mix_Quit", missing);
    library.Bind(a.OpenAudio, "Mix_OpenAudio", missing);
    library.Bind(a.CloseAudio, "Mix_CloseAudio", missing);
    library.Bind(a.AllocateChannels, "Mix_AllocateChannels", missing);
    library.Bind(a.LoadWAV_RW, "Mix_LoadWAV_RW", missing);
    library.Bind(a.FreeChunk, "Mix_FreeChunk", missing);
    library.Bind(a.PlayChannelTimed, "Mix_PlayChannelTimed", missing);
    library.Bind(a.HaltChannel, "Mix_HaltChannel", missing);
    library.Bind(a.Pause, "Mix_Pause", missing);
    library.Bind(a.Resume, "Mix_Resume", missing);
    library.Bind(a.Paused, "Mix_Paused", missing);
    library.Bind(a.Playing, "Mix_Playing", missing);
    library.Bind(a.Volume, "Mix_Volume", missing);
    // One missing function rejects the whole table, so callers need to check only the pointer that
    // Mixer returns.
    if (!missing.empty()) {
        l.why = "SDL_mixer lacks " + missing;
        return l;
    }
    l.ok = true;
    return l;
}

}  // namespace

void UseMixerLibrary(const std::string& soname) {
    Soname() = soname;
}

const MixerApi* Mixer(std::string* why) {
    // A failure is kept as well: later calls do not try again, but still report the same reason.
    static const Loaded loaded = Load();
    if (!loaded.ok && why) *why = loaded.why;
    return loaded.ok ? &loaded.api : nullptr;
}

}  // namespace engine::platform
