/*
 * Holds the pause flag and volume shared by all sounds. SetPause and SetVolume hand a change to
 * the current audio module, if there is one, for the voices already playing.
 */
#include "engine/AudioListener.hpp"

#include <cmath>

#include "engine/AudioModule.hpp"
#include "engine/Math.hpp"

namespace engine {
namespace {
bool g_paused = false;
float g_volume = 1;
}  // namespace

void AudioListener::SetPause(bool paused) {
    if (g_paused == paused) return;
    g_paused = paused;
    if (AudioModule* m = AudioModule::Current()) m->ApplyGlobalPause();
}

bool AudioListener::pause() {
    return g_paused;
}

void AudioListener::SetVolume(float volume) {
    // NaN and infinity become full volume; 1.7 is clamped to 1.
    g_volume = std::isfinite(volume) ? Mathf::Clamp01(volume) : 1.0f;
    if (AudioModule* m = AudioModule::Current()) m->ApplyGlobalPause();
}

float AudioListener::volume() {
    return g_volume;
}

void AudioListener::Reset() {
    g_paused = false;
    g_volume = 1;
    pauseOnFocusLoss = true;
}

}  // namespace engine
