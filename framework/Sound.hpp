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
        f("name", &Sound::name).Doc("name the game plays the sound by");
        f("clips", &Sound::clips).Doc("the clips; one is picked at random for each play");
    }
    std::string name;
    std::vector<engine::Asset<engine::AudioClip>> clips;
};

}  // namespace starlock
