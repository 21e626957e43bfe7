#pragma once
/// A music track of the sound manager, by name.

#include <string>

#include "engine/Asset.hpp"
#include "engine/AudioClip.hpp"
#include "engine/Fields.hpp"

namespace starlock {

struct MusicTrack final {
    static void Describe(engine::Fields<MusicTrack>& f) {
        f("name", &MusicTrack::name);
        f("track", &MusicTrack::track);
    }
    std::string name;
    engine::Asset<engine::AudioClip> track;
};

}  // namespace starlock
