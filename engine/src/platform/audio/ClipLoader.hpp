#pragma once
// Reads and measures sound files without an audio device: WAV through SDL's parser, OGG Vorbis
// from its headers (sample rate in the first page, length from the last page's granule).

#include <memory>
#include <string>

#include "engine/AudioClip.hpp"

namespace engine::audio {

/// The clip of an asset path; a silent placeholder (after one warning naming the file) when the
/// file is missing or is neither a readable WAV nor an OGG Vorbis file.
std::shared_ptr<AudioClip> LoadClip(const std::string& assetPath);

}  // namespace engine::audio
