#pragma once
/// Scrolls the scene's parallax scroller with an object's motion.

#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"
#include "engine/Math.hpp"
#include "engine/Transform.hpp"

namespace starlock {

/// Every frame scrolls the parallax scroller by how far `myTransform` moved since the last frame
/// (x and y). The first frame scrolls by its whole position (from the origin).
class ScrollWithTransform final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<ScrollWithTransform>& f) {
        f("myTransform", &ScrollWithTransform::myTransform)
            .Doc("the object followed (this one when not set)");
        f("oldPosition", &ScrollWithTransform::oldPosition)
            .Unit("units")
            .State()
            .Doc("its world position at the previous frame");
        f("scrollVector", &ScrollWithTransform::scrollVector)
            .Unit("units")
            .State()
            .Doc("the last frame's motion");
    }

    /// The object followed (this one when not set).
    engine::Ref<engine::Transform> myTransform;
    /// Its world position at the previous frame.
    engine::Vector3 oldPosition;
    /// The last frame's motion (world units).
    engine::Vector3 scrollVector;

    void Start() override;
    void Update() override;
};

}  // namespace starlock
