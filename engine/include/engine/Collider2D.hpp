#pragma once
/// The base of every 2D collider. A collider belongs to the Rigidbody2D on its own object or the
/// nearest one up the hierarchy; with none it is static. Shapes follow the transform's lossy
/// scale. Layer of the object (0..31) and the collision matrix decide who meets whom.

#include <cstdint>
#include <vector>

#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"
#include "engine/Math.hpp"

class b2Body;
class b2Fixture;

namespace engine {

class Rigidbody2D;
class PhysicsModule;

/// World-space axis-aligned box.
struct Bounds2D {
    Vector2 min, max;
    Vector2 center() const { return (min + max) * 0.5f; }
    Vector2 size() const { return max - min; }
    Vector2 extents() const { return (max - min) * 0.5f; }
    bool Contains(Vector2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

/// Surface settings of a collider.
struct PhysicsMaterial2D {
    float friction = 0.4f;    // >= 0
    float bounciness = 0.0f;  // 0..1 (restitution)
    static void Describe(Fields<PhysicsMaterial2D>& f) {
        f("friction", &PhysicsMaterial2D::friction).Unit("none").Range(0, 1000).Doc("friction coefficient");
        f("bounciness", &PhysicsMaterial2D::bounciness)
            .Unit("fraction")
            .Range(0, 1)
            .Doc("bounciness (restitution)");
    }
};

class Collider2D : public Behaviour {
public:
    Collider2D() : Behaviour(PhysicsPart::Collider) {}

    // ---- Settings ----
    bool isTrigger = false;
    /// Offset of the shape in the object's local space (scaled with it).
    Vector2 offset;
    /// kg per square unit (>= 0); shapes the body's inertia (its mass comes from Rigidbody2D::mass).
    float density = 1.0f;
    PhysicsMaterial2D material;

    static void Describe(Fields<Collider2D>& f) {
        f("isTrigger", &Collider2D::isTrigger).Doc("a trigger zone: reports overlaps, stops nothing");
        f("offset", &Collider2D::offset)
            .Unit("units")
            .Doc("offset of the shape in the object's local space (scaled with it)");
        f("density", &Collider2D::density)
            .Unit("kg/units²")
            .Range(0, 100000)
            .Doc("density; shapes the body's inertia (its mass comes from Rigidbody2D.mass)");
        f("material", &Collider2D::material).Doc("friction and bounciness of the shape");
    }

    void SetIsTrigger(bool value);
    void SetOffset(Vector2 value);
    void SetDensity(float value);
    void SetMaterial(PhysicsMaterial2D value);
    void SetFriction(float value);
    void SetBounciness(float value);

    /// The body this collider belongs to (own object's, or nearest up the hierarchy), or null.
    Rigidbody2D* attachedRigidbody() const;
    /// World bounds of the shape as simulated (empty box at the object when it has no shape).
    Bounds2D bounds() const;
    /// Whether a world point lies inside the shape (edges: never).
    bool OverlapPoint(Vector2 point) const;
    /// Closest distance from a world point to the shape (0 inside).
    float Distance(Vector2 point) const;
    /// Whether this collider is touching `other` now (after the last step).
    bool IsTouching(const Collider2D* other) const;
    /// True when the shape exists in the simulation (enabled, valid, physics running).
    bool isSimulated() const { return !_fixtures.empty(); }

    // ---- Hooks ----
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// Rebuilds the shape after a geometry change (setters call it).
    void Rebuild();

protected:
    /// One convex piece or edge chain in the collider's local space (before offset and scale).
    struct ShapeSpec {
        enum class Kind { Polygon, Circle, Chain } kind = Kind::Polygon;
        std::vector<Vector2> points;  // polygon (convex, CCW or CW) or chain vertices
        Vector2 center;               // circle
        float radius = 0;             // circle, or polygon rounding (at least the polygon skin)
        bool loop = false;            // closed chain
    };
    /// Fills `out` with this collider's shapes. Returns false with `error` set on bad values.
    virtual bool BuildShapes(std::vector<ShapeSpec>& out, std::string& error) const = 0;
    /// A new shape at the end of `out` for BuildShapes, with a point list kept from an earlier
    /// build (empty, its room kept): a collider rebuilt in play allocates nothing.
    static ShapeSpec& AddShape(std::vector<ShapeSpec>& out);
    /// Circles scale by the larger of |scale.x| and |scale.y|.
    virtual bool IsCircle() const { return false; }
    /// Whether a setting of the shape's own kind (a box's size, a circle's radius) moved away from
    /// what the simulated shape was built from; checked before every step.
    virtual bool ShapeSettingsChanged() const { return false; }

private:
    friend class PhysicsModule;
    friend class Rigidbody2D;

    PhysicsModule* _module = nullptr;
    Rigidbody2D* _rigidbody = nullptr;  // attached body, or null (then _ownBody is static)
    b2Body* _ownBody = nullptr;         // static body for a collider without a Rigidbody2D
    std::vector<b2Fixture*> _fixtures;
    int _index = -1;  // slot in the module's collider list
    int _layer = 0;   // object layer applied to the filter
    bool _appliedTrigger = false;
    bool _inModule = false;
    Vector2 _appliedOffset;
    float _appliedDensity = 1;
    PhysicsMaterial2D _appliedMaterial;
    // Relative pose of the shape to its body at build time (for change detection).
    float _relX = 0, _relY = 0, _relAngle = 0, _scaleX = 1, _scaleY = 1;
    // An object shrunk to nothing by a tween (a door entry, a vortex) leaves its collider out
    // until it grows again; that is said once, as a warning, not on every rebuild.
    bool _scaleWarned = false;
    // A collider left out is rebuilt whenever its object moves or its body changes; the same
    // error again is counted, not logged again, and the count is told when it stops.
    std::string _lastError;
    int _errorRepeats = 0;
    // Rounding the settings asked of polygon pieces (after scaling); beyond it a polygon carries
    // only the simulation's skin, which bounds() leaves out.
    float _polygonRounding = 0;
    // Listener cache for stay callbacks.
    std::uint64_t _listenerCacheStamp = 0;  // the module's listener stamp when last scanned
    const void* _listenerCacheBody = nullptr;
    unsigned char _listenMask = 63;  // contact callbacks someone may override
};

}  // namespace engine
