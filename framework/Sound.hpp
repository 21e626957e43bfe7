#pragma once
/// A sound effect of the sound manager, by name. Only the first clip is ever played.

#include <string>
#include <vector>

#include "engine/Asset.hpp"
#include "engine/AudioClip.hpp"
#include "engine/Fields.hpp"

namespace starlock {

struct Sound final {
    static void Describe(engine::Fields<Sound>& f) {
        f("name", &Sound::name);
        f("clips", &Sound::clips);
    }
    std::string name;
    std::vector<engine::Asset<engine::AudioClip>> clips;
};

}  // namespace starlock
