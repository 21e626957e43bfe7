/*
 * Fades a sound by player nearness: Update moves the volume first and tests nearness last, so a
 * change in playerInRange takes effect one frame later.
 */
#include "scenery/SoundFadeDistance.hpp"

#include "engine/GameObject.hpp"
#include "engine/Math.hpp"
#include "engine/Time.hpp"
#include "engine/Transform.hpp"

namespace starlock {

using namespace engine;

float SoundFadeDistance::SmoothStep(float current, float target, float t) {
    t = Mathf::Clamp01(t);
    const float s = t * t * (3 - 2 * t);
    return current + (target - current) * s;
}

void SoundFadeDistance::Start() {
    if (!audios) audios = GetComponent<AudioSource>();
}

void SoundFadeDistance::Update() {
    if (AudioSource* source = audios.Get()) {
        // At speed 2 and a 0.02 s frame, t = 0.04 and s = 0.0016 × 2.92 ≈ 0.0047, about 0.5% of
        // the remaining gap.
        const float t = smoothSpeed * Time::deltaTime;
        if (playerInRange)
            source->volume = SmoothStep(source->volume, maxVolume, t);
        else if (source->volume > 0)
            source->volume = SmoothStep(source->volume, minVolume, t);
    }
    const Vector3 p = transform()->position();
    playerInRange = Physics2D::OverlapCircle({p.x, p.y}, playerRange, playerLayer) != nullptr;
}

}  // namespace starlock
