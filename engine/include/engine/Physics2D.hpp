#pragma once
/// 2D physics on Box2D: the module that steps the world, and the queries game code runs.
///
/// Game code includes this header (and the component headers it pulls in); never Box2D.
/// See docs/physics.md for stepping, callbacks, layers and queries.

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "engine/BoxCollider2D.hpp"
#include "engine/CircleCollider2D.hpp"
#include "engine/Collider2D.hpp"
#include "engine/Collision2D.hpp"
#include "engine/DistanceJoint2D.hpp"
#include "engine/EdgeCollider2D.hpp"
#include "engine/FixedJoint2D.hpp"
#include "engine/HingeJoint2D.hpp"
#include "engine/Joint2D.hpp"
#include "engine/Math.hpp"
#include "engine/PolygonCollider2D.hpp"
#include "engine/Rigidbody2D.hpp"

namespace engine {
class Engine;
class Registry;
class Transform;

/// Registers Rigidbody2D, the colliders and the joints.
void RegisterPhysicsTypes(Registry& registry);
/// Adds the physics module to an engine (every engine that runs scenes with bodies needs it).
void AddPhysicsModule(Engine& engine);

/// The first hit of a ray. Reads false when nothing was hit.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vector2 point;
    Vector2 normal;
    float distance = 0;
    /// Distance as a fraction of the ray's length (0 when the length is infinite... see docs).
    float fraction = 0;
    Transform* transform = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    explicit operator bool() const { return collider != nullptr; }
};

/// One thing for the debug view to draw, in world units.
struct DebugShape {
    enum class Kind { Polygon, Circle, Segment, Point };
    Kind kind = Kind::Polygon;
    /// Polygon: outline (closed); Segment: two ends; Circle and Point: the centre.
    std::vector<Vector2> points;
    float radius = 0;  // circles
    Color color;
};

class Physics2D final {
public:
    Physics2D() = delete;

    /// First collider hit along `direction` from `origin` within `distance` whose object layer is
    /// in `mask`. Triggers count when queriesHitTriggers. A collider containing `origin` is
    /// reported (distance 0, normal = -direction) only when queriesStartInColliders.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction,
                                float distance = std::numeric_limits<float>::infinity(), LayerMask mask = {});
    /// Every hit along the ray, nearest first (same rules).
    static std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction,
                                                float distance = std::numeric_limits<float>::infinity(),
                                                LayerMask mask = {});
    static RaycastHit2D Linecast(Vector2 start, Vector2 end, LayerMask mask = {});
    /// A collider overlapping the circle (the first in a stable order), or null.
    static Collider2D* OverlapCircle(Vector2 center, float radius, LayerMask mask = {});
    static std::vector<Collider2D*> OverlapCircleAll(Vector2 center, float radius, LayerMask mask = {});
    /// The same into `results` (emptied first): a caller that keeps its list allocates nothing.
    static void OverlapCircleAll(Vector2 center, float radius, std::vector<Collider2D*>& results,
                                 LayerMask mask = {});
    static Collider2D* OverlapPoint(Vector2 point, LayerMask mask = {});

    /// Do queries report trigger colliders (default true).
    static inline bool queriesHitTriggers = true;
    /// Does a ray that starts inside a collider report it (default true).
    static inline bool queriesStartInColliders = true;

    /// Stops (or restores) contacts between two colliders.
    static void IgnoreCollision(Collider2D* a, Collider2D* b, bool ignore = true);
    static bool GetIgnoreCollision(const Collider2D* a, const Collider2D* b);
    /// The 32x32 layer matrix (loaded from assets/physics.json when the module starts).
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);

    /// World gravity (default (0, -9.81)).
    static Vector2 gravity();
    static void SetGravity(Vector2 g);

    /// Velocity and position iterations per step (defaults 8 and 3).
    static inline int velocityIterations = 8;
    static inline int positionIterations = 3;

    /// Calls `fn` for every shape, joint and touching contact point.
    static void DebugDraw(const std::function<void(const DebugShape&)>& fn);

    /// Runs one physics step now (tests; the engine normally steps in its fixed step).
    static void Simulate(float seconds);
};

}  // namespace engine
