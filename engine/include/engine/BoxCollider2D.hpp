#pragma once
#include "engine/Collider2D.hpp"

namespace engine {

/// An axis-aligned box in the object's local space (turns and scales with the object).
class BoxCollider2D final : public Collider2D {
public:
    /// Width and height (> 0, finite).
    Vector2 size{1, 1};
    /// Rounded corners (>= 0, world units before scaling); the box grows by this radius. Below
    /// the simulation's polygon skin (0.01 units, Box2D's default) the skin is used instead.
    float edgeRadius = 0;

    static void Describe(Fields<BoxCollider2D>& f) {
        f("size", &BoxCollider2D::size).Unit("units").Doc("width and height");
        f("edgeRadius", &BoxCollider2D::edgeRadius)
            .Unit("units")
            .Range(0, 1000)
            .Doc("rounded corners, before scaling; the box grows by this radius");
    }
    void SetSize(Vector2 s) {
        size = s;
        Rebuild();
    }

protected:
    bool BuildShapes(std::vector<ShapeSpec>& out, std::string& error) const override;
    bool ShapeSettingsChanged() const override { return !(size == _appliedSize); }

private:
    friend class PhysicsModule;
    Vector2 _appliedSize{1, 1};
};

}  // namespace engine
