// Colliders: fixtures on the attached body from each kind's shapes, validation, queries.
#include "engine/Collider2D.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <span>

#include <box2d/b2_distance.h>

#include "engine/GameObject.hpp"
#include "engine/Log.hpp"
#include "engine/Registry.hpp"
#include "engine/Transform.hpp"
#include "physics/Convert.hpp"
#include "physics/PhysicsModule.hpp"
#include "physics/Shapes.hpp"

namespace engine {
using namespace physics;

// ---------------------------------------------------------------------------------------------
// Module side

void PhysicsModule::AddCollider(Collider2D* c) {
    // Adding twice does nothing, so a second call cannot give the collider two slots or a second
    // Watch.
    if (c->_inModule) return;
    c->_inModule = true;
    c->_module = this;
    // The two lists grow together so that one index serves both, and the index is kept on the
    // collider so that RemoveCollider finds its slot without a search.
    c->_index = static_cast<int>(_colliders.size());
    _colliders.push_back(c);
    _colliderOwner.push_back(-1);
    Watch(c->transform());
    RebuildCollider(c, false);
}

// Clearing _inModule first is what makes RebuildCollider stop after taking the shape down. The
// slot, the index and the module pointer are left in place until that call is over, and are given
// up only afterwards.
void PhysicsModule::RemoveCollider(Collider2D* c) {
    if (!c->_inModule) return;
    c->_inModule = false;
    RebuildCollider(c, true);  // destroys fixtures and sends the exits
    size_t i = static_cast<size_t>(c->_index);
    // The last entry fills the gap, so removal costs the same for any list length but does not
    // keep order. With five colliders, removing index 1 moves the one at index 4 into slot 1, sets
    // its _index to 1 and shortens both lists to four. The last collider needs no move.
    if (i + 1 != _colliders.size()) {
        _colliders[i] = _colliders.back();
        _colliders[i]->_index = static_cast<int>(i);
        _colliderOwner[i] = _colliderOwner.back();
    }
    _colliders.pop_back();
    _colliderOwner.pop_back();
    c->_index = -1;
    c->_module = nullptr;
    Unwatch(c->transform());
    // Ignore pairs do not survive a collider's removal (its slot may be reused).
    std::uint32_t s = c->SlotIndex();
    // A key holds the slots of both colliders, one in the upper and one in the lower 32 bits, so
    // both halves are compared. Removing slot 7 erases the pair (7, 12) as well as (3, 7).
    std::erase_if(_ignored, [s](std::uint64_t k) { return (k >> 32) == s || (k & 0xFFFFFFFFu) == s; });
}

namespace {
// Point lists of shapes built before, emptied and kept for the next builds.
std::vector<std::vector<Vector2>>& SparePoints() {
    // The room reserved here is also the limit of the pool: ScratchLease stops putting lists back
    // once size reaches capacity, so the outer vector never grows after this.
    static std::vector<std::vector<Vector2>> spare = [] {
        std::vector<std::vector<Vector2>> made;
        made.reserve(64);
        return made;
    }();
    return spare;
}
// Every list handed out holds a convex piece without growing.
constexpr size_t kShapeRoom = b2_maxPolygonVertices;

}  // namespace

// Appends a spec whose point list comes from the pool when one is there. Pooled lists were cleared
// before they went in, so the points start empty. The returned reference is good only until the
// next shape is added to the same vector, which may move its elements.
Collider2D::ShapeSpec& Collider2D::AddShape(std::vector<ShapeSpec>& out) {
    ShapeSpec& s = out.emplace_back();
    auto& spare = SparePoints();
    if (!spare.empty()) {
        s.points = std::move(spare.back());
        spare.pop_back();
    }
    if (s.points.capacity() < kShapeRoom) s.points.reserve(kShapeRoom);
    return s;
}

// The first lease swaps the module's lists in, which keeps their capacity and copies nothing. A
// lease taken while that one is alive sees the flag set and works on its own empty lists, so it
// cannot overwrite shapes the outer build still needs.
PhysicsModule::ScratchLease::ScratchLease(PhysicsModule& m) : module(m), lent(!m._scratchLent) {
    if (lent) {
        m._scratchLent = true;
        specs.swap(m._shapeScratch.specs);
        made.swap(m._shapeScratch.made);
        polys.swap(m._shapeScratch.polys);
        circles.swap(m._shapeScratch.circles);
        edges.swap(m._shapeScratch.edges);
        chain.swap(m._shapeScratch.chain);
    }
    // The last build's point lists go back for the next shapes.
    for (Collider2D::ShapeSpec& s : specs) {
        auto& spare = SparePoints();
        // Lists without storage are not worth keeping, and a full pool takes no more. Whatever is
        // skipped here is freed by specs.clear() below.
        if (s.points.capacity() == 0 || spare.size() == spare.capacity()) continue;
        s.points.clear();
        spare.push_back(std::move(s.points));
    }
    specs.clear();
    made.clear();
    polys.clear();
    circles.clear();
    edges.clear();
}

// Only the lease that borrowed the lists gives them back; a nested one lets its own die with it.
// The contents go back uncleared on purpose, because the next constructor collects the point lists
// out of the old specs.
PhysicsModule::ScratchLease::~ScratchLease() {
    if (!lent) return;
    specs.swap(module._shapeScratch.specs);
    made.swap(module._shapeScratch.made);
    polys.swap(module._shapeScratch.polys);
    circles.swap(module._shapeScratch.circles);
    edges.swap(module._shapeScratch.edges);
    chain.swap(module._shapeScratch.chain);
    module._scratchLent = false;
}

// Takes the collider's fixtures down, finds the body it belongs to now, checks every value and
// shape, and only then creates new fixtures. A collider that fails a check stays in the module
// with no fixtures and no _rigidbody, so a later rebuild can bring it back. With `endNow` its
// contact pairs are ended during the call.
void PhysicsModule::RebuildCollider(Collider2D* c, bool endNow) {
    ++_listenEpoch;
    // Take the old shape down.
    Rigidbody2D* oldBody = c->_rigidbody;
    // Each fixture is destroyed through its own body, which works alike for a Rigidbody2D's body
    // and for the collider's static one. The list is cleared straight after, since its pointers
    // are dead.
    for (b2Fixture* f : c->_fixtures) f->GetBody()->DestroyFixture(f);
    c->_fixtures.clear();
    if (oldBody) {
        std::erase(oldBody->_colliders, c);
        c->_rigidbody = nullptr;
        SetOwner(c);
    }
    if (endNow) EndPairsOf(c);
    // Reached when RemoveCollider has cleared the flag: the static body goes too, and the body
    // that lost this collider has its mass worked out again.
    if (!c->_inModule) {
        if (c->_ownBody) {
            _world.DestroyBody(c->_ownBody);
            c->_ownBody = nullptr;
        }
        if (oldBody && oldBody->_body) ApplyMass(oldBody);
        return;
    }
    Transform* ct = c->transform();
    Rigidbody2D* rb = nullptr;
    // The search starts at the collider's own object and takes the nearest Rigidbody2D that has a
    // Box2D body. One without a body is passed over and the search goes on upwards.
    for (Transform* up = ct; up && !rb; up = up->parent())
        if (auto* r = up->gameObject()->GetComponent<Rigidbody2D>(); r && r->_body) rb = r;
    // A body the collider has moved away from gets its mass redone here, because the ApplyMass at
    // the end reaches only the new body.
    if (oldBody && oldBody != rb && oldBody->_body) ApplyMass(oldBody);

    // Record what is applied now, valid or not, so a bad value is reported once.
    c->_appliedTrigger = c->isTrigger;
    c->_appliedOffset = c->offset;
    c->_appliedDensity = c->density;
    c->_appliedMaterial = c->material;
    c->_layer = c->gameObject()->layer();
    if (auto* box = dynamic_cast<BoxCollider2D*>(c)) box->_appliedSize = box->size;
    if (auto* circle = dynamic_cast<CircleCollider2D*>(c)) circle->_appliedRadius = circle->radius;
    Vector3 scale = ct->lossyScale();
    c->_scaleX = scale.x;
    c->_scaleY = scale.y;

    // Says how often the collider's last error came again without being logged.
    const auto tellRepeats = [c] {
        if (c->_errorRepeats > 0)
            Log::Info(Describe(c) + ": the error \"" + c->_lastError + "\" came " +
                      std::to_string(c->_errorRepeats) + " more times");
        c->_errorRepeats = 0;
    };
    // An error with the same text as the last one is counted, not logged. If 50 rebuilds in a row
    // fail alike, the first is logged and 49 are counted; the next success or different error then
    // reports "49 more times". tellRepeats has to run before _lastError changes, since it quotes
    // it.
    auto fail = [&](const std::string& msg) {
        std::string text = Describe(c) + ": " + msg + "; the collider is left out";
        if (text == c->_lastError) {
            if (c->_errorRepeats < std::numeric_limits<int>::max()) ++c->_errorRepeats;
            return;
        }
        tellRepeats();
        Log::Error(text);
        c->_lastError = std::move(text);
    };
    if (!scale.IsFinite()) return fail("the object's scale is not finite");
    const Vector3 where = ct->position();
    if (!InWorld({where.x, where.y}))
        return fail("the object lies at (" + Num(where.x) + ", " + Num(where.y) + "), beyond " +
                    Num(kMaxWorldCoordinate) + " units from the origin");

    b2Body* body;
    Transform* bt;
    if (rb) {
        // A collider that now has a Rigidbody2D above it no longer needs its static body, whose
        // fixtures already went at the top.
        if (c->_ownBody) {
            _world.DestroyBody(c->_ownBody);
            c->_ownBody = nullptr;
        }
        body = rb->_body;
        bt = rb->transform();
        Vector3 rel = bt->InverseTransformPoint(ct->position());
        c->_relX = rel.x;
        c->_relY = rel.y;
        c->_relAngle = AngleOf(ct) - AngleOf(bt);
    } else {
        Vector3 p = ct->position();
        if (!c->_ownBody) {
            b2BodyDef def;
            def.type = b2_staticBody;
            def.position = {p.x, p.y};
            def.angle = AngleOf(ct);
            c->_ownBody = _world.CreateBody(&def);
        } else {
            // The static body is kept between rebuilds and only moved to where the object is now.
            c->_ownBody->SetTransform({p.x, p.y}, AngleOf(ct));
        }
        body = c->_ownBody;
        bt = ct;
    }

    std::string err;
    // Written as !(x >= 0) and not as x < 0 because NaN fails every comparison: this form refuses
    // it, the other would let it through. Infinity needs the separate isfinite test.
    if (!(c->density >= 0) || !std::isfinite(c->density))
        return fail("density must be >= 0, found " + Num(c->density));
    if (!(c->material.friction >= 0) || !std::isfinite(c->material.friction))
        return fail("friction must be >= 0, found " + Num(c->material.friction));
    if (!(c->material.bounciness >= 0 && c->material.bounciness <= 1))
        return fail("bounciness must be in 0..1, found " + Num(c->material.bounciness));
    if (!Finite(c->offset)) return fail("offset must be finite");
    // Scaled below what Box2D can hold (a shrink animation such as the vortex intro): a passing
    // state of a well-sized collider, told once as information.
    // The text is put together in the module's own string, whose room is kept: a shrinking object
    // allocates nothing, in the frame it is told or after.
    auto tooSmall = [&](std::initializer_list<std::string_view> parts) {
        if (!c->_scaleWarned) {
            std::string& text = _message;
            text.clear();
            if (const TypeInfo* type = c->typeInfo())
                text += type->name;
            else
                text += c->TypeName();
            text += " on '";
            c->transform()->AppendPath(text);
            text += "': ";
            for (std::string_view part : parts) text += part;
            text += "; the collider is left out while the object is this small";
            Log::Info(text);
        }
        // The flag stays set until a build succeeds, so an object shrinking over many steps is
        // told of once, and again only if it has been whole in between.
        c->_scaleWarned = true;
    };
    if (scale.x == 0 || scale.y == 0) return tooSmall({"the object's scale has a zero axis"});
    // Scratch lists lent by the module (an object shrinking in a tween rebuilds every step); a
    // nested rebuild finds them lent out and makes its own.
    ScratchLease lease(*this);
    std::vector<Collider2D::ShapeSpec>& specs = lease.specs;
    // The specs come back in the collider's own units, without offset or scale. Those are applied
    // by toBody for points and by maxScale for radii.
    if (!c->BuildShapes(specs, err)) return fail(err);

    // Collider-local point -> body-local point.
    Vector3 bp = bt->position();
    float ba = AngleOf(bt);
    b2Rot bq(ba);
    // Every point is checked in the world, after the parents' transforms: beyond the bound (or
    // overflowing to infinity) the collider is refused before Box2D sees it.
    bool outside = false;
    auto toBody = [&](Vector2 local) {
        // With offset (1, 0), scale (2, 2) and no rotation, the local point (0.5, 0) becomes (1.5,
        // 0) here and ends as (3, 0) on the body.
        Vector3 l{local.x + c->offset.x, local.y + c->offset.y, 0};
        Vector3 w = ct->TransformPoint(l);
        if (!InWorld({w.x, w.y})) outside = true;
        if (ct == bt) {
            // On the body's own object: no round trip through world space, whose rounding far
            // from the origin would make a box's corners differ from the box it describes.
            Vector3 d = ct->rotation() * Vector3::Scale(scale, l);
            return b2MulT(bq, b2Vec2(d.x, d.y));
        }
        return b2MulT(bq, b2Vec2(w.x - bp.x, w.y - bp.y));
    };
    // A circle cannot be stretched into an ellipse, so radii follow the larger axis whatever its
    // sign: scale (-3, 1) makes a radius of 1 into 3.
    float maxScale = std::max(std::fabs(scale.x), std::fabs(scale.y));
    const float minEdge = b2_linearSlop;

    std::vector<b2Fixture*>& made = lease.made;
    // CreateFixture clones the shape, so the shapes in the scratch lists may be reused afterwards.
    // The user data leads from a fixture back to its collider.
    auto addFixture = [&](const b2Shape& shape) {
        b2FixtureDef fd;
        fd.shape = &shape;
        fd.density = c->density;
        fd.friction = c->material.friction;
        fd.restitution = c->material.bounciness;
        fd.isSensor = c->isTrigger;
        fd.userData.pointer = reinterpret_cast<uintptr_t>(c);
        made.push_back(body->CreateFixture(&fd));
    };
    // Validate everything first so a bad piece leaves nothing half made.
    std::vector<b2PolygonShape>& polys = lease.polys;
    std::vector<b2CircleShape>& circles = lease.circles;
    std::vector<b2EdgeShape>& edges = lease.edges;
    for (auto& s : specs) {
        if (s.kind == Collider2D::ShapeSpec::Kind::Circle) {
            b2CircleShape cs;
            cs.m_p = toBody(s.center);
            cs.m_radius = s.radius * maxScale;
            if (!(cs.m_radius > minEdge)) {
                // If the unscaled radius was large enough, the scale is to blame and this is only
                // a passing state; otherwise the radius itself is wrong and is reported as an
                // error.
                if (s.radius > minEdge)
                    return tooSmall({"circle radius ", Num(cs.m_radius), " is too small after scaling"});
                return fail("circle radius " + Num(cs.m_radius) + " is too small");
            }
            circles.push_back(cs);
        } else if (s.kind == Collider2D::ShapeSpec::Kind::Polygon) {
            // The count must be checked before the span is made, because the points go into a
            // fixed array of b2_maxPolygonVertices.
            if (s.points.size() < 3 || s.points.size() > b2_maxPolygonVertices)
                return fail("polygon piece has a bad vertex count");
            std::array<Vector2, b2_maxPolygonVertices> room;
            const std::span<Vector2> pts(room.data(), s.points.size());
            for (size_t i = 0; i < pts.size(); ++i) pts[i] = V(toBody(s.points[i]));
            if (outside) break;  // before Set, which asserts on a centroid it cannot compute
            // Every pair is compared, not just neighbours (four points make six pairs), since Set
            // welds points that lie very close and the polygon would lose corners.
            for (size_t i = 0; i < pts.size(); ++i)
                for (size_t k = i + 1; k < pts.size(); ++k)
                    if (Vector2::Distance(pts[i], pts[k]) < minEdge)
                        return maxScale < 1
                                   ? tooSmall({"polygon is too small after scaling"})
                                   : fail("polygon has points closer than " + Num(minEdge) + " (degenerate)");
            // Catches points that are well apart but in one line, such as (0, 0), (1, 0), (2, 0).
            // The sign is dropped because a mirroring scale turns the winding round, and Set finds
            // the hull order by itself.
            if (std::fabs(physics::SignedArea(pts)) < minEdge * minEdge)
                return fail("polygon has no area after scaling (degenerate)");
            b2Vec2 v[b2_maxPolygonVertices];
            for (size_t i = 0; i < pts.size(); ++i) v[i] = B(pts[i]);
            b2PolygonShape ps;
            ps.Set(v, static_cast<int32>(pts.size()));
            if (ps.m_count < 3) return fail("polygon is degenerate");
            // Every polygon keeps at least Box2D's own skin: contacts then begin just before the
            // shapes meet, so resting bodies settle and fall asleep as they do in Box2D itself.
            ps.m_radius = std::max(b2_polygonRadius, s.radius * maxScale);
            // Kept for bounds(), which needs it to tell the wanted rounding from Box2D's skin.
            c->_polygonRounding = s.radius * maxScale;
            polys.push_back(ps);
        } else {
            std::vector<b2Vec2>& pts = lease.chain;
            pts.clear();
            for (Vector2 p : s.points) pts.push_back(toBody(p));
            size_t n = pts.size();
            // Writing i + 1 < n keeps an empty list from wrapping round, as n - 1 would in an
            // unsigned type.
            for (size_t i = 0; i + 1 < n; ++i)
                if (b2Distance(pts[i], pts[i + 1]) < minEdge)
                    return fail("edge points " + std::to_string(i) + " and " + std::to_string(i + 1) +
                                " are too close");
            // Each segment becomes an edge shape of its own: four points give three edges, and a
            // loop adds a fourth from the last point to the first.
            for (size_t i = 0; i + 1 < n; ++i) {
                b2EdgeShape e;
                e.SetTwoSided(pts[i], pts[i + 1]);
                edges.push_back(e);
            }
            if (s.loop) {
                if (b2Distance(pts[n - 1], pts[0]) < minEdge)
                    return fail("edge loop closes on a repeated point");
                b2EdgeShape e;
                e.SetTwoSided(pts[n - 1], pts[0]);
                edges.push_back(e);
            }
        }
    }
    // Polygons break out of the loop to get here, while circles and edges only set the flag and
    // carry on. No fixture has been made yet in either case.
    if (outside)
        return fail("the shape reaches beyond " + Num(kMaxWorldCoordinate) +
                    " units from the origin once its parents' transforms are applied");
    if (rb && body->GetType() == b2_dynamicBody && c->density > 0 && !c->isTrigger) {
        // Box2D takes the turning inertia about the centre of mass as a difference of two float sums;
        // a small shape far from its body loses it to rounding and Box2D aborts. Checked in double
        // with the body's other shapes, keeping a wide margin over float's precision.
        double mass = 0, cx = 0, cy = 0, inertia = 0;
        auto add = [&](const b2Shape& shape, float density) {
            b2MassData md;
            shape.ComputeMass(&md, density);
            mass += md.mass;
            cx += double(md.mass) * md.center.x;
            cy += double(md.mass) * md.center.y;
            inertia += md.I;
        };
        // The collider's old fixtures were destroyed at the top, so this list holds only the
        // body's other shapes and nothing is counted twice.
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
            if (f->GetDensity() > 0 && !f->IsSensor()) add(*f->GetShape(), f->GetDensity());
        for (auto& s : polys) add(s, c->density);
        for (auto& s : circles) add(s, c->density);
        if (mass > 0) {
            cx /= mass;
            cy /= mass;
            // Moves the inertia from the body's origin to the centre of mass. A mass of 1 with
            // inertia 0.01 about its own centre, 100 units away, sums to 10000.01; the 0.01 left
            // is below the limit of about 0.1, so it is refused. At 10 units the limit is about
            // 0.001 and it passes.
            const double atCentre = inertia - mass * (cx * cx + cy * cy);
            if (!(atCentre > 1e-5 * inertia))
                return fail(
                    "the shape is too small for its distance from its body (its turning inertia "
                    "would be lost to rounding)");
        }
    }
    // All checks have passed. The error memory is reset so that the next problem is told afresh,
    // and the repeats are reported before the text they quote is cleared.
    c->_scaleWarned = false;
    tellRepeats();
    c->_lastError.clear();
    for (auto& s : polys) addFixture(s);
    for (auto& s : circles) addFixture(s);
    for (auto& s : edges) addFixture(s);
    // Copied, not swapped, because the scratch list goes back to the module when the lease ends.
    c->_fixtures.assign(made.begin(), made.end());
    if (rb) {
        c->_rigidbody = rb;
        SetOwner(c);
        rb->_colliders.push_back(c);
        // The mass depends on the fixtures, so it comes after they are made. The body is then
        // woken, as a sleeping one would not react to its new shape.
        ApplyMass(rb);
        rb->_body->SetAwake(true);
    }
}

// ---------------------------------------------------------------------------------------------
// Collider2D

void Collider2D::OnEnable() {
    // Without a current module the collider stays out, and Rebuild does nothing for it.
    if (PhysicsModule* m = PhysicsModule::Current()) {
        m->AddCollider(this);
        m->Flush();
    }
}

void Collider2D::OnDisable() {
    if (_module && _inModule) {
        // RemoveCollider sets _module to null, so the pointer is held here for the Flush that
        // follows.
        PhysicsModule* m = _module;
        m->RemoveCollider(this);
        m->Flush();
    }
}

void Collider2D::OnDestroy() {
    // After an earlier OnDisable this does nothing, since _inModule is already false.
    OnDisable();
}

void Collider2D::Rebuild() {
    if (_module && _inModule) {
        // Switching between solid and trigger changes what kind of contact the pairs are, so they
        // are ended at once; for other changes `endNow` is false. The comparison is made before
        // the rebuild overwrites _appliedTrigger.
        _module->RebuildCollider(this, isTrigger != _appliedTrigger);
        _module->Flush();
    }
}

void Collider2D::SetIsTrigger(bool value) {
    // Both are compared because the field may have been changed without a rebuild: then the value
    // matches isTrigger but not what the fixtures were built with.
    if (value == isTrigger && value == _appliedTrigger) return;
    isTrigger = value;
    Rebuild();
}
void Collider2D::SetOffset(Vector2 value) {
    // The offset is baked into the fixtures' points, so a change needs new fixtures.
    offset = value;
    Rebuild();
}
void Collider2D::SetDensity(float value) {
    density = value;
    Rebuild();
}
void Collider2D::SetMaterial(PhysicsMaterial2D value) {
    material = value;
    Rebuild();
}
void Collider2D::SetFriction(float value) {
    material.friction = value;
    // A valid value goes straight onto the existing fixtures, with no rebuild. Everything else
    // takes the long way: -1 is reported by Rebuild and leaves the collider without fixtures, so a
    // following 0.4 finds the list empty and rebuilds it.
    if (std::isfinite(value) && value >= 0 && !_fixtures.empty()) {
        for (b2Fixture* f : _fixtures) f->SetFriction(value);
        _appliedMaterial.friction = value;
        return;
    }
    Rebuild();
}
void Collider2D::SetBounciness(float value) {
    material.bounciness = value;
    // The range alone keeps out NaN and infinity, so no isfinite test is needed here.
    if (value >= 0 && value <= 1 && !_fixtures.empty()) {
        for (b2Fixture* f : _fixtures) f->SetRestitution(value);
        _appliedMaterial.bounciness = value;
        return;
    }
    Rebuild();
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    // Inside the module the answer is the body the fixtures were built on, which is null after a
    // failed build. Outside it, the nearest active and enabled Rigidbody2D up the hierarchy is
    // returned.
    if (_inModule) return _rigidbody;
    for (Transform* up = transform(); up; up = up->parent())
        if (auto* r = up->gameObject()->GetComponent<Rigidbody2D>(); r && r->isActiveAndEnabled()) return r;
    return nullptr;
}

Bounds2D Collider2D::bounds() const {
    // With no fixtures the result is a box of no size at the object's position.
    if (_fixtures.empty()) {
        Vector2 p = transform() ? Vector2(transform()->position()) : Vector2{};
        return {p, p};
    }
    b2AABB box;
    box.lowerBound.SetZero();
    box.upperBound.SetZero();
    bool first = true;
    for (b2Fixture* f : _fixtures) {
        const b2Transform& xf = f->GetBody()->GetTransform();
        for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i) {
            b2AABB a;
            f->GetShape()->ComputeAABB(&a, xf, i);
            if (f->GetType() == b2Shape::e_polygon) {
                // The skin is the simulation's business: bounds are the outline (and its rounding).
                float skin = f->GetShape()->m_radius - _polygonRounding;
                // With a Box2D skin of 0.01, a polygon without rounding has 0.01 to trim on each
                // side. One rounded by 0.1 has a radius of 0.1, so nothing is trimmed.
                if (skin > 0) {
                    a.lowerBound += b2Vec2(skin, skin);
                    a.upperBound -= b2Vec2(skin, skin);
                }
            }
            // The first box replaces the zeroed one; combining with it would pull in the origin,
            // turning (5, 5)-(6, 6) into (0, 0)-(6, 6).
            if (first)
                box = a;
            else
                box.Combine(a);
            first = false;
        }
    }
    return {V(box.lowerBound), V(box.upperBound)};
}

bool Collider2D::OverlapPoint(Vector2 point) const {
    // Edge shapes contain no points in Box2D, so a collider made only of edges never overlaps one.
    for (b2Fixture* f : _fixtures)
        if (f->TestPoint(B(point))) return true;
    return false;
}

// Gives the smallest distance from the point to any fixture, 0 inside one, and infinity when there
// are none. b2Distance measures between two shapes, so the point is passed as a circle of radius 0
// placed by the transform.
float Collider2D::Distance(Vector2 point) const {
    float best = std::numeric_limits<float>::infinity();
    b2CircleShape pt;
    pt.m_radius = 0;
    b2Transform ident;
    ident.Set(B(point), 0);
    for (b2Fixture* f : _fixtures) {
        for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i) {
            b2DistanceInput in;
            in.proxyA.Set(f->GetShape(), i);
            in.proxyB.Set(&pt, 0);
            in.transformA = f->GetBody()->GetTransform();
            in.transformB = ident;
            // Radii count, so a circle is measured from its rim and not its centre.
            in.useRadii = true;
            b2SimplexCache cache;
            // b2Distance reads the cache on entry; a zero count makes it start afresh.
            cache.count = 0;
            b2DistanceOutput out;
            b2Distance(&out, &cache, &in);
            best = std::min(best, out.distance);
        }
        if (f->TestPoint(B(point))) best = 0;
    }
    return best;
}

bool Collider2D::IsTouching(const Collider2D* other) const {
    // False for a null `other` and for a collider outside the module.
    return _module && other && _module->IsTouching(this, other);
}

}  // namespace engine
