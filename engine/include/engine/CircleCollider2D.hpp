#pragma once
#include "engine/Collider2D.hpp"

namespace engine {

/// A circle; scales by the larger of the object's |scale.x| and |scale.y|.
class CircleCollider2D final : public Collider2D {
public:
    /// Radius (> 0, finite).
    float radius = 0.5f;

    static void Describe(Fields<CircleCollider2D>& f) {
        f("radius", &CircleCollider2D::radius).Unit("units").Doc("radius of the circle");
    }
    void SetRadius(float r) {
        radius = r;
        Rebuild();
    }

protected:
    bool BuildShapes(std::vector<ShapeSpec>& out, std::string& error) const override;
    bool IsCircle() const override { return true; }
    bool ShapeSettingsChanged() const override { return radius != _appliedRadius; }

private:
    friend class PhysicsModule;
    float _appliedRadius = 0.5f;
};

}  // namespace engine
