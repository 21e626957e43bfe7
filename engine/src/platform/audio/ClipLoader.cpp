#include "platform/audio/ClipLoader.hpp"

#include <SDL.h>

#include <cstring>
#include <vector>

#include "engine/Asset.hpp"
#include "engine/FileReader.hpp"
#include "engine/Log.hpp"

namespace engine::audio {
namespace {

std::uint64_t LittleEndian(const unsigned char* p, int bytes) {
    std::uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

bool MeasureWav(const std::vector<unsigned char>& bytes, AudioClip& clip, std::string& error) {
    SDL_AudioSpec wav;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw || !SDL_LoadWAV_RW(rw, 1, &wav, &buffer, &length)) {
        error = std::string("corrupt WAV (") + SDL_GetError() + ")";
        return false;
    }
    int frameBytes = (SDL_AUDIO_BITSIZE(wav.format) / 8) * wav.channels;
    clip.frequency = wav.freq;
    clip.channels = wav.channels;
    clip.length = frameBytes > 0 && wav.freq > 0 ? float(length) / float(frameBytes) / float(wav.freq) : 0;
    SDL_FreeWAV(buffer);
    return true;
}

bool MeasureOgg(const std::vector<unsigned char>& bytes, AudioClip& clip, std::string& error) {
    // First page: 27-byte header, segment table, then the Vorbis identification packet.
    if (bytes.size() < 58) return error = "truncated OGG file", false;
    size_t packet = 27 + bytes[26];
    if (packet + 16 > bytes.size() || bytes[packet] != 1 || std::memcmp(&bytes[packet + 1], "vorbis", 6) != 0)
        return error = "OGG file without a Vorbis stream", false;
    clip.channels = bytes[packet + 11];
    clip.frequency = static_cast<int>(LittleEndian(&bytes[packet + 12], 4));
    if (clip.channels == 0 || clip.frequency <= 0) return error = "corrupt Vorbis header", false;
    // Last page: its granule position is the stream's length in samples.
    for (size_t i = bytes.size() - 27 + 1; i-- > 0;) {
        if (std::memcmp(&bytes[i], "OggS", 4) == 0) {
            std::uint64_t granule = LittleEndian(&bytes[i + 6], 8);
            if (granule != ~0ull) clip.length = float(double(granule) / clip.frequency);
            break;
        }
    }
    return true;
}

}  // namespace

std::shared_ptr<AudioClip> LoadClip(const std::string& assetPath) {
    auto clip = std::make_shared<AudioClip>();
    clip->path = assetPath;
    std::string text, error;
    ReadStatus read = ReadFile(Assets::Resolve(assetPath), text, &error);
    if (read != ReadStatus::Ok) {
        if (read == ReadStatus::Missing) error = "file not found";
    } else {
        std::vector<unsigned char> bytes(text.begin(), text.end());
        bool ok = false;
        if (bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 &&
            std::memcmp(bytes.data() + 8, "WAVE", 4) == 0)
            ok = MeasureWav(bytes, *clip, error);
        else if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0)
            ok = MeasureOgg(bytes, *clip, error);
        else
            error = "neither a WAV nor an OGG file";
        if (ok) return clip;
    }
    Log::Warning("audio clip '" + assetPath + "': " + error + "; it plays as silence");
    clip->placeholder = true;
    clip->length = 0;
    return clip;
}

}  // namespace engine::audio
