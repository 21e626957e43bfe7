#pragma once
/// A small particle effect: particles leave the object's position in a cone, live for a while,
/// fall with gravity and fade from startColor to endColor. Simulated in Update on game time
/// (it stands still at time scale 0) and repeatable: each Play draws one seed from
/// engine::Random, so a seeded run gives the same particles every time.

#include <cstdint>
#include <vector>

#include "engine/Renderer.hpp"
#include "engine/Sprite.hpp"

namespace engine {

class ParticleSystem final : public Renderer {
public:
    static void Describe(Fields<ParticleSystem>& f) {
        f("duration", &ParticleSystem::duration).Unit("s").Range(0, 3600).Doc("emission time per cycle");
        f("loop", &ParticleSystem::loop).Doc("emit again after each cycle (until Stop)");
        f("playOnAwake", &ParticleSystem::playOnAwake).Doc("start playing when the object becomes active");
        f("emissionRate", &ParticleSystem::emissionRate)
            .Unit("1/s")
            .Range(0, 100000)
            .Doc("particles emitted per second while emitting");
        f("burstCount", &ParticleSystem::burstCount)
            .Unit("count")
            .Range(0, 100000)
            .Doc("particles emitted at once when a cycle starts");
        f("startLifetime", &ParticleSystem::startLifetime)
            .Unit("s")
            .Range(0, 3600)
            .Doc("time each particle lives");
        f("startSpeed", &ParticleSystem::startSpeed)
            .Unit("units/s")
            .Range(-10000, 10000)
            .Doc("particle speed at birth");
        f("startSize", &ParticleSystem::startSize)
            .Unit("units")
            .Range(0, 10000)
            .Doc("particle size at birth");
        f("endSize", &ParticleSystem::endSize).Unit("units").Range(0, 10000).Doc("particle size at death");
        f("startColor", &ParticleSystem::startColor).Doc("particle colour at birth");
        f("endColor", &ParticleSystem::endColor).Doc("particle colour at death");
        f("gravityModifier", &ParticleSystem::gravityModifier)
            .Unit("x")
            .Range(-1000, 1000)
            .Doc("multiplies 9.81 units/s² of downward pull on each particle");
        f("direction", &ParticleSystem::direction)
            .Unit("deg")
            .Doc("centre of the emission cone, counter-clockwise from +x (90 = up), turned with the object");
        f("spread", &ParticleSystem::spread)
            .Unit("deg")
            .Range(0, 360)
            .Doc("full width of the emission cone (360 = every way)");
        f("maxParticles", &ParticleSystem::maxParticles)
            .Unit("count")
            .Range(0, 100000)
            .Doc("most particles alive at once");
        f("sprite", &ParticleSystem::sprite).Doc("picture drawn per particle; a plain square when empty");
    }

    /// Seconds of emission per cycle.
    float duration = 1.0f;
    /// Emit again after each cycle (until Stop).
    bool loop = false;
    /// Start playing when the object becomes active.
    bool playOnAwake = true;
    /// Particles per second while emitting.
    float emissionRate = 10;
    /// Particles emitted at once when a cycle starts.
    int burstCount = 0;
    /// Seconds each particle lives.
    float startLifetime = 1.0f;
    /// World units per second at birth.
    float startSpeed = 3.0f;
    /// World units across, at birth and at death.
    float startSize = 0.2f;
    float endSize = 0.2f;
    Color startColor = Color::white();
    Color endColor{1, 1, 1, 0};
    /// Multiplies 9.81 units/s² of downward pull.
    float gravityModifier = 0;
    /// Centre of the emission cone, degrees counter-clockwise from +x (90 = up), turned with the object.
    float direction = 90;
    /// Full width of the cone in degrees (360 = every way).
    float spread = 360;
    int maxParticles = 200;
    /// Drawn per particle; a plain square when empty.
    Asset<Sprite> sprite;

    /// Emitting, or particles still alive.
    bool isPlaying() const { return _playing || !_particles.empty(); }
    bool isEmitting() const { return _playing; }
    int particleCount() const { return static_cast<int>(_particles.size()); }
    /// Starts a new cycle (again from the start when already playing).
    void Play();
    /// Stops emitting; live particles finish unless `clear`.
    void Stop(bool clear = false);
    /// Emits `count` particles at once.
    void Emit(int count);
    /// Makes room for `maxParticles` now (an effect made ahead, while a level loads), so that
    /// playing it later allocates nothing.
    void Reserve();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    Bounds2D bounds() const override;
    void Draw(DrawList& out, const CameraView& view, int order) const override;

private:
    struct Particle {
        Vector2 position, velocity;
        float age = 0, lifetime = 1;
    };
    float NextUnit();  // 0..1 from the effect's own generator
    void Spawn();

    std::vector<Particle> _particles;
    bool _playing = false;
    bool _playedOnce = false;
    float _cycleTime = 0;
    float _emitDebt = 0;
    std::uint32_t _rng = 1;
};

}  // namespace engine
