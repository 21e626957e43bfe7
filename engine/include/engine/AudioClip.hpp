#pragma once
/// A sound file: `Asset<AudioClip>` named "sounds/star.wav" (WAV or OGG Vorbis). The file is
/// checked and measured when loaded, even without an audio device; the mixer decodes it on first
/// play. A missing or corrupt file logs one warning naming it and plays as silence.

#include <string>

namespace engine {

struct AudioClip final {
    /// The asset path.
    std::string path;
    /// Seconds (0 when unknown or silent).
    float length = 0;
    /// Samples per second of the file (0 when unknown).
    int frequency = 0;
    int channels = 0;
    /// The file was missing or corrupt: it plays as silence (plays are still counted).
    bool placeholder = false;
};

}  // namespace engine
