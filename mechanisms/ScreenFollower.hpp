#pragma once

#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"
#include "engine/GameObject.hpp"
#include "engine/Math.hpp"
#include "engine/Object.hpp"

namespace starlock {

/// Keeps a UI element over a point of the world as the camera moves, so that a label (the
/// door's missing-star count) reads as if it were painted on the world object.
/// The element should be anchored at the top-left of a full-screen parent.
class ScreenFollower final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<ScreenFollower>& f) {
        f("followed", &ScreenFollower::followed);
        f("offset", &ScreenFollower::offset);
    }

    /// The world object to stay over.
    engine::Ref<engine::GameObject> followed;
    /// World units from the object's position to the label.
    engine::Vector2 offset;

    /// After the camera has moved this frame.
    void LateUpdate() override;
};

}  // namespace starlock
