#pragma once

#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"
#include "engine/GameObject.hpp"
#include "engine/Math.hpp"
#include "engine/Object.hpp"

namespace starlock {

/// Keeps a UI element over a point of the world as the camera moves, so that a label (the
/// door's missing-star count) reads as if it were painted on the world object.
/// The element should be anchored at the top-left of a full-screen parent. It stays wholly on
/// screen, and can keep out of the HUD's strip along the top.
class ScreenFollower final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<ScreenFollower>& f) {
        f("followed", &ScreenFollower::followed).Doc("the world object to stay over");
        f("offset", &ScreenFollower::offset)
            .Unit("units")
            .Doc("offset from the object's position to the label");
        f("clearTop", &ScreenFollower::clearTop)
            .Unit("px")
            .Range(0, 1080)
            .Doc("height of the strip along the top of the screen the label keeps out of; 0 for none");
        f("beside", &ScreenFollower::beside)
            .Unit("units")
            .Doc("offset from the object to the label when it moves beside it (x towards the middle)");
    }

    /// The world object to stay over.
    engine::Ref<engine::GameObject> followed;
    /// World units from the object's position to the label.
    engine::Vector2 offset;
    /// Height of the strip along the top of the screen that the label keeps out of (reference
    /// pixels; the HUD's bars and texts live there), 0 for none. When its place over the object
    /// falls in the strip, the label moves beside the object instead, on the side towards the
    /// middle of the screen, and no higher than the strip's lower edge.
    float clearTop = 0;
    /// World units from the object to the label when it moves beside it (x towards the middle of
    /// the screen, y up).
    engine::Vector2 beside;

    /// After the camera has moved this frame.
    void LateUpdate() override;
};

}  // namespace starlock
