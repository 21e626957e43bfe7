#pragma once
/// A laser beam drawn with sprites: a ray from its object along the object's right vector, cast
/// against a layer mask every physics step, drawn as a stretched beam picture that scrolls along
/// the beam, with a glow picture where it hits.
///
/// While it is on, the laser reports its hit to every listener: at once in the first physics
/// step its beam rests on a collider, and then at most once per `reportInterval` seconds of game
/// time for as long as the beam stays on a collider. Off, it is not drawn, casts nothing and
/// reports nothing. Colliders of the laser's own object are never hit.

#include <functional>
#include <vector>

#include "engine/Asset.hpp"
#include "engine/Fields.hpp"
#include "engine/Physics2D.hpp"
#include "engine/Renderer.hpp"
#include "engine/Sprite.hpp"

namespace engine {

class SpriteLaser final : public Renderer {
public:
    static void Describe(Fields<SpriteLaser>& f) {
        f("laserActive", &SpriteLaser::laserActive).Doc("the beam shines and reports hits");
        f("beamSprite", &SpriteLaser::beamSprite)
            .Doc("beam picture, stretched across the beam and repeated along it");
        f("glowSprite", &SpriteLaser::glowSprite).Doc("drawn centred on the hit point (may be empty)");
        f("beamWidth", &SpriteLaser::beamWidth).Unit("units").Range(0, 1000).Doc("thickness of the beam");
        f("maxLength", &SpriteLaser::maxLength)
            .Unit("units")
            .Range(0.001, 100000)
            .Doc("length of the ray; a beam that hits nothing is drawn this long");
        f("hitMask", &SpriteLaser::hitMask).Doc("layers the beam stops on");
        f("scrollSpeed", &SpriteLaser::scrollSpeed)
            .Unit("1/s")
            .Range(-1000, 1000)
            .Doc("how fast the picture runs along the beam, in picture lengths per second");
        f("reportInterval", &SpriteLaser::reportInterval)
            .Unit("s")
            .Range(0, 3600)
            .Doc("game time between two reports while the beam stays on a collider");
        f("color", &SpriteLaser::color).Doc("tint of the beam");
    }

    // ---- Settings ----
    /// On: the beam shines and reports hits.
    bool laserActive = true;
    /// The beam picture, stretched across the beam and repeated along it at its own length.
    Asset<Sprite> beamSprite;
    /// Drawn centred on the hit point (may be empty).
    Asset<Sprite> glowSprite;
    /// Thickness of the beam in world units (>= 0).
    float beamWidth = 0.25f;
    /// Length of the ray in world units (> 0); a beam that hits nothing is drawn this long.
    float maxLength = 30.0f;
    /// Layers the beam stops on.
    LayerMask hitMask;
    /// How fast the beam picture runs along the beam, in beam-picture lengths per second.
    float scrollSpeed = 2.0f;
    /// Seconds of game time between two reports while the beam stays on a collider (>= 0).
    float reportInterval = 0.1f;
    Color color = Color::white();

    // ---- State (read only) ----
    /// The last physics step's hit; reads false when the beam hit nothing or the laser is off.
    const RaycastHit2D& hit() const { return _hit; }
    /// Where the beam ends in the world: the hit point, or maxLength along the beam.
    Vector2 endPoint() const { return _end; }

    /// Switches the laser on or off (off hides the beam and stops its reports at once).
    void SetLaserState(bool on);
    bool IsLaserOn() const { return laserActive; }

    using HitHandler = std::function<void(const RaycastHit2D&)>;
    /// Adds a handler to the hit-report event; the returned id removes it again. Handlers may
    /// add or remove handlers, or switch lasers, from inside a report.
    int AddHitListener(HitHandler handler);
    void RemoveHitListener(int id);
    int hitListenerCount() const { return static_cast<int>(_listeners.size()); }

    /// Every laser of the current scene (active objects), in hierarchy order.
    static std::vector<SpriteLaser*> FindAll();

    /// Casts the beam and reports (every physics step).
    void FixedUpdate() override;
    void OnEnable() override;

    Bounds2D bounds() const override;
    void Draw(DrawList& out, const CameraView& view, int order) const override;

private:
    void Cast();
    struct Listener {
        int id;
        HitHandler fn;
    };
    std::vector<Listener> _listeners;
    int _nextId = 1;
    RaycastHit2D _hit;
    Vector2 _end;
    bool _resting = false;       // the beam was on a collider in the last step
    double _lastReport = -1e30;  // game time of the last report
};

}  // namespace engine
