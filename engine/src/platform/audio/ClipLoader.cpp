#include "platform/audio/ClipLoader.hpp"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "engine/Asset.hpp"
#include "engine/FileReader.hpp"
#include "engine/Log.hpp"

namespace engine::audio {
namespace {

// A sound is measured from its ends: a WAV file's chunk headers come first, and an Ogg stream's
// last page (at most 65307 bytes) holds its length. The samples are decoded on first play.
constexpr std::size_t kHeadBytes = 4096;
constexpr std::size_t kTailBytes = 65536;

std::uint64_t LittleEndian(const unsigned char* p, int bytes) {
    std::uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

const unsigned char* Bytes(const std::string& s) {
    return reinterpret_cast<const unsigned char*>(s.data());
}

/// Measures a WAV file by decoding it (for the encodings its header alone cannot measure).
bool DecodeWav(const std::string& bytes, AudioClip& clip, std::string& error) {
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

enum class Measured { Ok, Bad, Undecided };

/// Measures a WAV file from the chunk headers in `head` (the file's first bytes; `fileSize` its
/// length). Undecided when the header does not tell: an encoding counted in blocks without a
/// sample count, one the mixer may not know, or chunks beyond `head`.
Measured MeasureWavHeader(const std::string& head, std::size_t fileSize, AudioClip& clip,
                          std::string& error) {
    const unsigned char* b = Bytes(head);
    std::uint32_t format = 0, channels = 0, rate = 0, blockAlign = 0, bits = 0;
    bool haveFormat = false;
    std::uint64_t factFrames = 0;
    bool haveFact = false;
    std::size_t at = 12;
    while (at + 8 <= head.size()) {
        const std::uint64_t length = LittleEndian(b + at + 4, 4);
        const std::size_t body = at + 8;
        if (std::memcmp(b + at, "fmt ", 4) == 0) {
            if (length < 16 || body + 16 > head.size())
                return error = "corrupt WAV (its format chunk is cut short)", Measured::Bad;
            format = static_cast<std::uint32_t>(LittleEndian(b + body, 2));
            channels = static_cast<std::uint32_t>(LittleEndian(b + body + 2, 2));
            rate = static_cast<std::uint32_t>(LittleEndian(b + body + 4, 4));
            blockAlign = static_cast<std::uint32_t>(LittleEndian(b + body + 12, 2));
            bits = static_cast<std::uint32_t>(LittleEndian(b + body + 14, 2));
            if (format == 0xFFFE) {  // extensible: the real encoding is in its sub-format
                if (length < 40 || body + 26 > head.size()) return Measured::Undecided;
                format = static_cast<std::uint32_t>(LittleEndian(b + body + 24, 2));
            }
            if (channels == 0 || rate == 0 || blockAlign == 0)
                return error = "corrupt WAV (no channels, rate or block size)", Measured::Bad;
            haveFormat = true;
        } else if (std::memcmp(b + at, "fact", 4) == 0 && length >= 4 && body + 4 <= head.size()) {
            factFrames = LittleEndian(b + body, 4);
            haveFact = true;
        } else if (std::memcmp(b + at, "data", 4) == 0) {
            if (!haveFormat) return error = "corrupt WAV (sound data before its format)", Measured::Bad;
            // A file cut short plays what it has, as the mixer does.
            const std::uint64_t data = std::min<std::uint64_t>(length, fileSize > body ? fileSize - body : 0);
            const bool plain =
                format == 1 || format == 3 || format == 6 || format == 7;  // PCM, float, A/mu-law
            std::uint64_t frames;
            if (plain)
                frames = data / blockAlign;
            else if ((format == 2 || format == 0x11) && haveFact)  // ADPCM with its sample count
                frames = factFrames;
            else
                return Measured::Undecided;
            if (format == 1 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
                return error = "corrupt WAV (" + std::to_string(bits) + "-bit samples)", Measured::Bad;
            clip.channels = static_cast<int>(channels);
            clip.frequency = static_cast<int>(rate);
            clip.length = float(double(frames) / rate);
            return Measured::Ok;
        }
        at = body + length + (length & 1);
    }
    if (at >= fileSize) return error = "corrupt WAV (no sound data)", Measured::Bad;
    return Measured::Undecided;  // its chunks go on beyond the part read
}

bool MeasureOgg(const std::string& head, const std::string& tail, AudioClip& clip, std::string& error) {
    const unsigned char* h = Bytes(head);
    // First page: 27-byte header, segment table, then the Vorbis identification packet.
    if (head.size() < 58) return error = "truncated OGG file", false;
    size_t packet = 27 + h[26];
    if (packet + 16 > head.size() || h[packet] != 1 || std::memcmp(h + packet + 1, "vorbis", 6) != 0)
        return error = "OGG file without a Vorbis stream", false;
    clip.channels = h[packet + 11];
    clip.frequency = static_cast<int>(LittleEndian(h + packet + 12, 4));
    if (clip.channels == 0 || clip.frequency <= 0) return error = "corrupt Vorbis header", false;
    // Last page: its granule position is the stream's length in samples.
    const unsigned char* t = Bytes(tail);
    for (size_t i = tail.size() >= 27 ? tail.size() - 27 + 1 : 0; i-- > 0;) {
        if (std::memcmp(t + i, "OggS", 4) == 0) {
            std::uint64_t granule = LittleEndian(t + i + 6, 8);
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
    const std::filesystem::path file = Assets::Resolve(assetPath);
    std::string head, tail, error;
    std::size_t size = 0;
    ReadStatus read = ReadFileEnds(file, head, kHeadBytes, tail, 0, size, &error);
    if (read == ReadStatus::Ok && head.size() >= 4 && std::memcmp(head.data(), "OggS", 4) == 0) {
        std::string again;
        read = ReadFileEnds(file, again, 0, tail, kTailBytes, size, &error);
    }
    if (read != ReadStatus::Ok) {
        if (read == ReadStatus::Missing) error = "file not found";
    } else {
        const unsigned char* b = Bytes(head);
        bool ok = false;
        if (head.size() >= 12 && std::memcmp(b, "RIFF", 4) == 0 && std::memcmp(b + 8, "WAVE", 4) == 0) {
            Measured m = MeasureWavHeader(head, size, *clip, error);
            if (m == Measured::Undecided) {
                std::string whole;
                read = ReadFile(file, whole, &error);
                ok = read == ReadStatus::Ok && DecodeWav(whole, *clip, error);
            } else {
                ok = m == Measured::Ok;
            }
        } else if (head.size() >= 4 && std::memcmp(b, "OggS", 4) == 0) {
            ok = MeasureOgg(head, tail, *clip, error);
        } else {
            error = "neither a WAV nor an OGG file";
        }
        if (ok) return clip;
    }
    Log::Warning("audio clip '" + assetPath + "': " + error + "; it plays as silence");
    clip->placeholder = true;
    clip->length = 0;
    return clip;
}

}  // namespace engine::audio
