#pragma once
/// A music track of the sound manager, by name.

#include <string>

#include "engine/Asset.hpp"
#include "engine/AudioClip.hpp"
#include "engine/Fields.hpp"

namespace starlock {

struct MusicTrack final {
    static void Describe(engine::Fields<MusicTrack>& f) {
        f("name", &MusicTrack::name).Doc("name the game plays the track by");
        f("track", &MusicTrack::track).Doc("the music file");
    }
    std::string name;
    engine::Asset<engine::AudioClip> track;
};

}  // namespace starlock
