#pragma once
/// The 2D camera: an orthographic view of the world, centred on its object's position.
///
/// The view always fills the reference screen (1920x1080); orthographicSize is half its height
/// in world units, so at the default 5.4 one world unit is 100 reference pixels.

#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"
#include "engine/Math.hpp"

namespace engine {

/// Where a camera looks from, as the renderers need it.
struct CameraView final {
    Vector2 position;
    float orthographicSize = 5.4f;

    /// Reference pixels per world unit.
    float pixelsPerUnit() const;
    /// World point to reference pixels (origin top-left, y down).
    Vector2 WorldToScreen(Vector2 world) const;
    Vector2 ScreenToWorld(Vector2 screen) const;
    /// Half width and half height of the view in world units.
    Vector2 halfExtents() const;
};

class Camera final : public Behaviour {
public:
    static void Describe(Fields<Camera>& f) {
        f("orthographicSize", &Camera::orthographicSize)
            .Unit("units")
            .Range(0.01, 100000)
            .Doc("half the height of the view");
        f("backgroundColor", &Camera::backgroundColor).Doc("what the screen is cleared to behind the world");
    }

    /// Half the view height in world units (> 0).
    float orthographicSize = 5.4f;
    /// What the screen is cleared to behind the world.
    Color backgroundColor{0.07f, 0.06f, 0.16f, 1};

    /// The camera the world is drawn with: the first enabled camera on an object tagged
    /// "MainCamera", else the first enabled camera, else null. Enabled cameras enlist as they
    /// are enabled, so with one camera (every scene of the game) this costs no search.
    static Camera* main();
    /// The view of the main camera, or a default view at the origin when there is none.
    static CameraView MainView();

    CameraView view() const;
    /// World point to reference pixels (1920x1080, origin top-left, y down); z is kept.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    /// Reference pixels to a world point at this camera's z... in 2D z is 0.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    /// Left and right world x of what the camera shows.
    float leftEdge() const;
    float rightEdge() const;

    void OnEnable() override;
    void OnDisable() override;
    ~Camera() override;
};

}  // namespace engine
