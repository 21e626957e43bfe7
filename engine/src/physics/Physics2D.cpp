// Physics2D: queries, layers, gravity, debug drawing; registration of the types and the module.
#include "engine/Physics2D.hpp"

#include <algorithm>
#include <cmath>

#include "engine/Engine.hpp"
#include "engine/GameObject.hpp"
#include "engine/Log.hpp"
#include "engine/Registry.hpp"
#include "engine/Transform.hpp"
#include "physics/Convert.hpp"
#include "physics/PhysicsModule.hpp"

namespace engine {
using namespace physics;
namespace {
// The answer of gravity() while no module is current; it equals the gravity a PhysicsModule builds
// its world with.
Vector2 g_defaultGravity{0, -9.81f};

// The one filter behind the ray, point and shape callbacks. The layer is read live from the game
// object, while ShouldCollide works from the copy kept in the collider.
bool Accepts(const b2Fixture* f, LayerMask mask) {
    Collider2D* c = PhysicsModule::ColliderOf(f);
    if (!c) return false;
    if (f->IsSensor() && !Physics2D::queriesHitTriggers) return false;
    return mask.Contains(c->gameObject()->layer());
}

// Box2D steers a ray cast by what ReportFixture returns: -1 passes over the fixture, 1 goes on at
// full length, and the hit's own fraction cuts the ray there. Fixtures come in tree order, not by
// distance, so a full list has to be sorted afterwards.
struct RayCallback final : b2RayCastCallback {
    LayerMask mask;
    bool all = false;
    b2Fixture* best = nullptr;
    b2Vec2 point, normal;
    float fraction = 1;
    std::vector<std::tuple<float, b2Fixture*, b2Vec2, b2Vec2>>* hits = nullptr;
    float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fr) override {
        if (!Accepts(f, mask)) return -1;
        if (all) {
            hits->emplace_back(fr, f, p, n);
            return 1;
        }
        // Equal fractions: keep the first reported (the tree order is deterministic).
        if (!best || fr < fraction) {
            best = f;
            point = p;
            normal = n;
            fraction = fr;
        }
        // Shortens the ray to this hit, so that farther fixtures need no test: after a hit at 0.4,
        // Box2D searches the first 40% alone.
        return fr;
    }
};

// QueryAABB offers fixtures by their stored boxes, which Box2D keeps a little larger than the
// shapes; TestPoint settles whether the point is really inside. An edge shape has no inside, so it
// is not found this way. Returning false ends the query.
struct PointCallback final : b2QueryCallback {
    b2Vec2 p;
    LayerMask mask;
    std::vector<b2Fixture*> found;
    bool firstOnly = false;
    bool ReportFixture(b2Fixture* f) override {
        if (!Accepts(f, mask) || !f->TestPoint(p)) return true;
        found.push_back(f);
        return !firstOnly;
    }
};

struct ShapeCallback final : b2QueryCallback {
    const b2Shape* shape;
    b2Transform xf;
    LayerMask mask;
    std::vector<Collider2D*>* out;
    bool firstOnly = false;
    bool ReportFixture(b2Fixture* f) override {
        if (!Accepts(f, mask)) return true;
        Collider2D* c = PhysicsModule::ColliderOf(f);
        // A collider made of several fixtures is offered once for each of them but belongs in the
        // list once.
        if (std::find(out->begin(), out->end(), c) != out->end()) return true;
        const b2Shape* s = f->GetShape();
        for (int32 i = 0; i < s->GetChildCount(); ++i)
            if (b2TestOverlap(s, i, shape, 0, f->GetBody()->GetTransform(), xf)) {
                out->push_back(c);
                return !firstOnly;
            }
        return true;
    }
};

// `distance` is measured along the ray and `length` is the range that was asked for: a hit at 4 on
// a ray of 10 has fraction 0.4. An infinite or zero length gives fraction 0. The fixture must have
// a collider, which Accepts has checked by then.
RaycastHit2D MakeHit(b2Fixture* f, b2Vec2 p, b2Vec2 n, float distance, float length) {
    RaycastHit2D h;
    h.collider = PhysicsModule::ColliderOf(f);
    h.point = V(p);
    h.normal = V(n);
    h.distance = distance;
    h.fraction = std::isfinite(length) && length > 0 ? distance / length : 0;
    h.transform = h.collider->transform();
    h.rigidbody = h.collider->attachedRigidbody();
    return h;
}
}  // namespace

// Works in up to three parts: a point query around the origin, the ray itself, and a second,
// shorter ray if the distance is infinite. With `all` null the nearest hit is returned; otherwise
// the list is filled, nearest first and each collider once, and its first entry is returned.
RaycastHit2D PhysicsModule::Raycast(Vector2 origin, Vector2 direction, float distance, LayerMask mask,
                                    std::vector<RaycastHit2D>* all) {
    RaycastHit2D none;
    if (!Finite(origin) || !Finite(direction) || std::isnan(distance)) {
        Log::Error("Physics2D.Raycast: ignoring a non-finite origin, direction or distance");
        return none;
    }
    float len = direction.magnitude();
    // A zero direction cannot be normalised; the division below would give NaN.
    if (!(len > 0) || distance < 0) return none;
    Vector2 d = direction / len;
    // Rays that start inside a collider.
    if (Physics2D::queriesStartInColliders) {
        // Box2D's ray test does not report a shape that the ray starts inside, so such colliders
        // are found by a point query. They get distance 0 and a normal that faces back along the
        // ray.
        PointCallback pc;
        pc.p = B(origin);
        pc.mask = mask;
        pc.firstOnly = all == nullptr;
        b2AABB box;
        box.lowerBound = pc.p;
        box.upperBound = pc.p;
        _world.QueryAABB(&pc, box);
        if (!pc.found.empty()) {
            RaycastHit2D h = MakeHit(pc.found.front(), B(origin), B(-d), 0, distance);
            if (!all) return h;
            for (b2Fixture* f : pc.found) {
                Collider2D* c = ColliderOf(f);
                bool dup = false;
                for (auto& e : *all) dup = dup || e.collider == c;
                if (!dup) all->push_back(MakeHit(f, B(origin), B(-d), 0, distance));
            }
        }
    }
    // An unbounded ray is cast far enough for any level, then again precisely up to its hit.
    const float kFar = 1.0e5f;
    float castLen = std::isfinite(distance) ? distance : kFar;
    // A ray of length 0 can meet nothing but what surrounds its origin, which was looked up above,
    // and Box2D asserts on a ray without length.
    if (castLen <= 0) return all && !all->empty() ? all->front() : none;
    RayCallback rc;
    rc.mask = mask;
    std::vector<std::tuple<float, b2Fixture*, b2Vec2, b2Vec2>> hits;
    if (all) {
        rc.all = true;
        rc.hits = &hits;
    }
    b2Vec2 p1 = B(origin);
    b2Vec2 p2 = B(origin + d * castLen);
    _world.RayCast(&rc, p1, p2);
    if (all) {
        // After sorting, the first entry of a collider is its nearest, and the loop below drops
        // its later ones. Equal fractions keep the order in which Box2D reported them. Colliders
        // around the origin are in `all` already and stay in front.
        std::stable_sort(hits.begin(), hits.end(),
                         [](const auto& x, const auto& y) { return std::get<0>(x) < std::get<0>(y); });
        for (auto& [fr, f, p, n] : hits) {
            Collider2D* c = ColliderOf(f);
            bool dup = false;
            for (auto& e : *all) dup = dup || e.collider == c;
            if (!dup) all->push_back(MakeHit(f, p, n, fr * castLen, distance));
        }
        return all->empty() ? none : all->front();
    }
    if (!rc.best) return none;
    // The fraction refers to the ray that was really cast, so it is scaled by castLen, not by the
    // distance asked for.
    float dist = rc.fraction * castLen;
    if (!std::isfinite(distance) && dist > 1.0f) {
        // Refine: a short ray puts the point where a long one rounds it off.
        RayCallback fine;
        fine.mask = mask;
        // Slightly longer than the first result, so that rounding does not stop the ray short of
        // the surface: 50 becomes 50.06. If the short ray finds nothing, the first hit stands.
        float l2 = dist * 1.001f + 0.01f;
        _world.RayCast(&fine, p1, B(origin + d * l2));
        if (fine.best) {
            rc = fine;
            dist = fine.fraction * l2;
        }
    }
    return MakeHit(rc.best, rc.point, rc.normal, dist, distance);
}

// The box around the placed shape picks candidates, then ShapeCallback tests the exact shapes.
// `out` is added to, not cleared, and colliders already in it are skipped.
void PhysicsModule::Overlap(const b2Shape& shape, const b2Transform& xf, LayerMask mask,
                            std::vector<Collider2D*>& out, bool firstOnly) {
    ShapeCallback cb;
    cb.shape = &shape;
    cb.xf = xf;
    cb.mask = mask;
    cb.out = &out;
    cb.firstOnly = firstOnly;
    b2AABB box;
    shape.ComputeAABB(&box, xf, 0);
    _world.QueryAABB(&cb, box);
}

// One DebugShape is reused for every call of `fn`, so a receiver that wants to keep a shape must
// copy it. Points are in world space.
void PhysicsModule::DebugDraw(const std::function<void(const DebugShape&)>& fn) {
    DebugShape s;
    for (Collider2D* c : _colliders) {
        for (b2Fixture* f : c->_fixtures) {
            b2Body* body = f->GetBody();
            const b2Transform& xf = body->GetTransform();
            if (f->IsSensor())
                s.color = {1, 0.85f, 0.2f, 1};
            else if (body->GetType() == b2_staticBody)
                s.color = {0.6f, 0.9f, 0.6f, 1};
            else if (body->GetType() == b2_kinematicBody)
                s.color = {0.5f, 0.5f, 0.95f, 1};
            else if (!body->IsAwake())
                s.color = {0.6f, 0.6f, 0.6f, 1};
            else
                s.color = {0.95f, 0.7f, 0.7f, 1};
            // Without this reset the circle and polygon cases would append to the points of the
            // previous fixture, and a circle's radius would carry over.
            s.points.clear();
            s.radius = 0;
            const b2Shape* shape = f->GetShape();
            switch (shape->GetType()) {
                case b2Shape::e_circle: {
                    auto* cs = static_cast<const b2CircleShape*>(shape);
                    s.kind = DebugShape::Kind::Circle;
                    s.points.push_back(V(b2Mul(xf, cs->m_p)));
                    s.radius = cs->m_radius;
                    break;
                }
                case b2Shape::e_polygon: {
                    auto* ps = static_cast<const b2PolygonShape*>(shape);
                    s.kind = DebugShape::Kind::Polygon;
                    for (int32 i = 0; i < ps->m_count; ++i)
                        s.points.push_back(V(b2Mul(xf, ps->m_vertices[i])));
                    break;
                }
                case b2Shape::e_edge: {
                    auto* es = static_cast<const b2EdgeShape*>(shape);
                    s.kind = DebugShape::Kind::Segment;
                    s.points = {V(b2Mul(xf, es->m_vertex1)), V(b2Mul(xf, es->m_vertex2))};
                    break;
                }
                default:
                    // This continues the fixture loop, so `fn` is not called for a shape of
                    // another type.
                    continue;
            }
            fn(s);
        }
    }
    for (Joint2D* j : _joints) {
        if (!j->_joint) continue;
        s.kind = DebugShape::Kind::Segment;
        s.color = {0.5f, 0.8f, 0.8f, 1};
        s.radius = 0;
        s.points = {V(j->_joint->GetAnchorA()), V(j->_joint->GetAnchorB())};
        fn(s);
    }
    // Box2D lists a contact as soon as the boxes of two fixtures overlap; IsTouching narrows that
    // to shapes that meet. A sensor's contact has no manifold points and so draws nothing.
    for (b2Contact* k = _world.GetContactList(); k; k = k->GetNext()) {
        if (!k->IsTouching()) continue;
        b2WorldManifold wm;
        k->GetWorldManifold(&wm);
        for (int32 i = 0; i < k->GetManifold()->pointCount; ++i) {
            s.kind = DebugShape::Kind::Point;
            s.color = {1, 0.2f, 0.2f, 1};
            s.radius = 0;
            s.points = {V(wm.points[i])};
            fn(s);
            s.kind = DebugShape::Kind::Segment;
            // A line of 0.3 units along the normal shows which way the contact pushes; colour and
            // radius are still those of the point.
            s.points = {V(wm.points[i]), V(wm.points[i] + 0.3f * wm.normal)};
            fn(s);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Physics2D

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, LayerMask mask) {
    PhysicsModule* m = PhysicsModule::Current();
    return m ? m->Raycast(origin, direction, distance, mask, nullptr) : RaycastHit2D{};
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                                LayerMask mask) {
    std::vector<RaycastHit2D> out;
    if (PhysicsModule* m = PhysicsModule::Current()) m->Raycast(origin, direction, distance, mask, &out);
    return out;
}

RaycastHit2D Physics2D::Linecast(Vector2 start, Vector2 end, LayerMask mask) {
    // With the length passed as the distance, a hit's fraction runs from 0 at `start` to 1 at
    // `end`. Equal points have no direction and give an empty hit.
    Vector2 d = end - start;
    float len = d.magnitude();
    if (!(len > 0)) return {};
    return Raycast(start, d, len, mask);
}

namespace {
/// The colliders in a circle, into `out`: all of them, or with `firstOnly` the first found.
/// `who` names the query in the error about bad input.
void OverlapCircleQuery(Vector2 center, float radius, LayerMask mask, bool firstOnly, const char* who,
                        std::vector<Collider2D*>& out) {
    // Cleared before the checks, so that a missing module or bad input leaves an empty list and
    // not the results of an earlier query.
    out.clear();
    PhysicsModule* m = PhysicsModule::Current();
    if (!m) return;
    // !(radius >= 0) catches NaN as well as negative numbers; a radius of 0 is accepted.
    if (!Finite(center) || !(radius >= 0) || !std::isfinite(radius)) {
        Log::Error(std::string("Physics2D.") + who + ": ignoring a non-finite centre or a negative radius");
        return;
    }
    b2CircleShape cs;
    cs.m_radius = radius;
    b2Transform xf;
    xf.Set(B(center), 0);
    m->Overlap(cs, xf, mask, out, firstOnly);
}
}  // namespace

// Gives the first collider the query reports, which need not be the nearest.
Collider2D* Physics2D::OverlapCircle(Vector2 center, float radius, LayerMask mask) {
    // One reused list: a ground check every frame allocates nothing.
    static std::vector<Collider2D*> out;
    OverlapCircleQuery(center, radius, mask, true, "OverlapCircle", out);
    return out.empty() ? nullptr : out.front();
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 center, float radius, LayerMask mask) {
    std::vector<Collider2D*> out;
    OverlapCircleQuery(center, radius, mask, false, "OverlapCircleAll", out);
    return out;
}

// The caller's list is emptied but keeps its memory, so repeated queries can reuse it.
void Physics2D::OverlapCircleAll(Vector2 center, float radius, std::vector<Collider2D*>& results,
                                 LayerMask mask) {
    OverlapCircleQuery(center, radius, mask, false, "OverlapCircleAll", results);
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, LayerMask mask) {
    PhysicsModule* m = PhysicsModule::Current();
    if (!m || !Finite(point)) return nullptr;
    PointCallback pc;
    pc.p = B(point);
    pc.mask = mask;
    pc.firstOnly = true;
    b2AABB box;
    box.lowerBound = box.upperBound = pc.p;
    m->world().QueryAABB(&pc, box);
    return pc.found.empty() ? nullptr : PhysicsModule::ColliderOf(pc.found.front());
}

void Physics2D::IgnoreCollision(Collider2D* a, Collider2D* b, bool ignore) {
    if (!a || !b || a == b) return Log::Error("Physics2D.IgnoreCollision needs two different colliders");
    PhysicsModule* m = PhysicsModule::Current();
    if (!m) return;
    m->SetIgnorePair(a, b, ignore);
    if (ignore) {
        // Box2D ends the contact in the next step; the exits follow from there.
    }
}

bool Physics2D::GetIgnoreCollision(const Collider2D* a, const Collider2D* b) {
    PhysicsModule* m = PhysicsModule::Current();
    return m && a && b && m->IsIgnoredPair(a, b);
}

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
    // Layers serve as row indexes and as shift counts in 32-bit rows, so a value such as -1 or 32
    // must not reach SetLayersCollide.
    if (a < 0 || a > 31 || b < 0 || b > 31)
        return Log::Error("Physics2D.IgnoreLayerCollision: layers must be 0..31, found " + std::to_string(a) +
                          " and " + std::to_string(b));
    if (PhysicsModule* m = PhysicsModule::Current()) m->SetLayersCollide(a, b, !ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int a, int b) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    PhysicsModule* m = PhysicsModule::Current();
    return m && !m->LayersCollide(a, b);
}

Vector2 Physics2D::gravity() {
    PhysicsModule* m = PhysicsModule::Current();
    return m ? m->gravity() : g_defaultGravity;
}

void Physics2D::SetGravity(Vector2 g) {
    if (!Finite(g)) return Log::Error("Physics2D.SetGravity: ignoring a non-finite gravity");
    if (PhysicsModule* m = PhysicsModule::Current()) m->SetGravity(g);
}

void Physics2D::DebugDraw(const std::function<void(const DebugShape&)>& fn) {
    if (PhysicsModule* m = PhysicsModule::Current()) m->DebugDraw(fn);
}

void Physics2D::Simulate(float seconds) {
    // Takes the same path as FixedStep, contact callbacks included; Step does nothing for a zero,
    // negative or NaN length.
    if (PhysicsModule* m = PhysicsModule::Current()) m->Step(seconds);
}

// ---------------------------------------------------------------------------------------------

void RegisterPhysicsTypes(Registry& registry) {
    // The types are registered together, so finding Rigidbody2D means an earlier call did the
    // work. Bases go in before the types derived from them.
    if (registry.Find("Rigidbody2D")) return;
    registry.Register<Rigidbody2D>();
    registry.RegisterBase<Collider2D>();
    registry.Register<BoxCollider2D>();
    registry.Register<CircleCollider2D>();
    registry.Register<PolygonCollider2D>();
    registry.Register<EdgeCollider2D>();
    registry.RegisterBase<Joint2D>();
    registry.Register<HingeJoint2D>();
    registry.Register<DistanceJoint2D>();
    registry.Register<FixedJoint2D>();
}

void AddPhysicsModule(Engine& engine) {
    // A second module would make itself the current one in its constructor and take over the
    // Physics2D calls.
    if (engine.GetModule<PhysicsModule>()) return;
    engine.AddModule<PhysicsModule>();
}

}  // namespace engine
