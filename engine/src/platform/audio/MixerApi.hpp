#pragma once
/// The SDL_mixer functions the engine uses, from SDL_mixer opened when a sound device is first
/// wanted (see SharedLibrary): a headless run never loads the mixer or what it depends on.

#include <SDL_mixer.h>

#include <string>

namespace engine::platform {

struct MixerApi {
    decltype(&Mix_Init) Init = nullptr;
    decltype(&Mix_Quit) Quit = nullptr;
    decltype(&Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
    decltype(&Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
    decltype(&Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&Mix_Pause) Pause = nullptr;
    decltype(&Mix_Resume) Resume = nullptr;
    decltype(&Mix_Paused) Paused = nullptr;
    decltype(&Mix_Playing) Playing = nullptr;
    decltype(&Mix_Volume) Volume = nullptr;
};

/// SDL_mixer, opened once; null with `why` set when it cannot be opened or lacks a function.
/// Its errors are read with SDL_GetError.
const MixerApi* Mixer(std::string* why = nullptr);
/// Tests only, before the first Mixer(): open this soname instead of the one the build found.
void UseMixerLibrary(const std::string& soname);

}  // namespace engine::platform
