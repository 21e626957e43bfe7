/*
 * Simulates and draws a simple particle effect. Play seeds the random stream and emits the first
 * burst; Update then ages and moves the living particles, emits new ones from a rate and handles
 * the end of the cycle. Draw turns each particle's age into a colour and a size. Positions are
 * kept in world space, so particles already emitted do not follow the transform.
 */
#include "engine/ParticleSystem.hpp"

#include <algorithm>
#include <cmath>

#include "engine/Camera.hpp"
#include "engine/Random.hpp"
#include "engine/Time.hpp"
#include "engine/Transform.hpp"

namespace engine {

float ParticleSystem::NextUnit() {
    // xorshift32: the effect's own stream, seeded from engine::Random at each Play.
    _rng ^= _rng << 13;
    _rng ^= _rng >> 17;
    _rng ^= _rng << 5;
    // Uses the top 24 bits, which a float holds exactly, so the result stays below 1.
    return static_cast<float>(_rng >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::Play() {
    // A zero state would make xorshift return zero for ever, so the lowest bit is set.
    _rng = Random::Next() | 1u;
    _playing = true;
    _playedOnce = true;
    _cycleTime = 0;
    _emitDebt = 0;
    Emit(burstCount);
}

void ParticleSystem::Stop(bool clear) {
    _playing = false;
    if (clear) _particles.clear();
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count && static_cast<int>(_particles.size()) < std::max(0, maxParticles); ++i)
        Spawn();
}

void ParticleSystem::Reserve() {
    _particles.reserve(static_cast<size_t>(std::clamp(maxParticles, 0, 100000)));
}

void ParticleSystem::Spawn() {
    Transform* t = transform();
    float angle = direction + t->rotation().EulerZDegrees() + (NextUnit() - 0.5f) * spread;
    float rad = angle * Mathf::Deg2Rad;
    Particle p;
    p.position = t->position();
    p.velocity = Vector2{std::cos(rad), std::sin(rad)} * startSpeed;
    // The floor lets Draw divide by the lifetime.
    p.lifetime = std::max(1e-3f, startLifetime);
    _particles.push_back(p);
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    Stop(true);
}

void ParticleSystem::Update() {
    float dt = Time::deltaTime;
    if (dt <= 0) return;
    for (size_t i = 0; i < _particles.size();) {
        Particle& p = _particles[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap, and i stays put so that the moved one is still
            // updated this frame.
            p = _particles.back();
            _particles.pop_back();
            continue;
        }
        p.velocity.y -= 9.81f * gravityModifier * dt;
        p.position += p.velocity * dt;
        ++i;
    }
    if (!_playing) return;
    float remaining = std::max(0.0f, duration - _cycleTime);
    float emitTime = std::min(dt, remaining);
    _emitDebt += std::max(0.0f, emissionRate) * emitTime;
    // No frame emits more than the limit; the cap also keeps the count below within int range.
    _emitDebt = std::min(_emitDebt, static_cast<float>(std::max(0, maxParticles)) + 1.0f);
    int n = static_cast<int>(_emitDebt);
    // The fraction waits for the next frame: 10 per second over 0.25 s frames owes 2.5 and emits
    // 2, then owes 3.0 and emits 3.
    _emitDebt -= static_cast<float>(n);
    Emit(n);
    _cycleTime += dt;
    if (_cycleTime >= duration) {
        if (loop) {
            // Keeps the overshoot, so a 2 s cycle ending at 2.1 s restarts at 0.1 s; a frame
            // spanning several cycles still gives one burst.
            _cycleTime = std::fmod(_cycleTime, std::max(duration, 1e-3f));
            Emit(burstCount);
        } else {
            _playing = false;
        }
    }
}

Bounds2D ParticleSystem::bounds() const {
    Vector2 at = transform()->position();
    // Starts from the transform's position, so an effect with no particles still has a place.
    Bounds2D b{at, at};
    float h = std::max(startSize, endSize) * 0.5f;
    for (const Particle& p : _particles) {
        b.min = {std::min(b.min.x, p.position.x - h), std::min(b.min.y, p.position.y - h)};
        b.max = {std::max(b.max.x, p.position.x + h), std::max(b.max.y, p.position.y + h)};
    }
    return b;
}

void ParticleSystem::Draw(DrawList& out, const CameraView& view, int order) const {
    if (_particles.empty()) return;
    const Sprite* s = sprite.get();
    const Material* mat = materialOrNull();
    if (!s && mat) s = mat->mainTexture.get();
    float ppu = view.pixelsPerUnit();
    DrawCommand cmd;
    cmd.layer = 0;
    cmd.order = order;
    if (s && s->texture) {
        cmd.kind = DrawCommand::Kind::Texture;
        cmd.texture = s->texture;
        cmd.src = s->rect;
    } else {
        cmd.kind = DrawCommand::Kind::Rect;
    }
    for (const Particle& p : _particles) {
        float k = p.age / p.lifetime;
        Color c = Color::Lerp(startColor, endColor, k);
        if (mat) c = {c.r * mat->color.r, c.g * mat->color.g, c.b * mat->color.b, c.a * mat->color.a};
        if (c.a <= 0) continue;
        float size = Mathf::Lerp(startSize, endSize, k) * ppu;
        Vector2 centre = view.WorldToScreen(p.position);
        cmd.dst = {centre.x - size * 0.5f, centre.y - size * 0.5f, size, size};
        cmd.color = c;
        out.Add(cmd);
    }
}

}  // namespace engine
