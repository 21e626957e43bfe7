#include "hazards/tia.hpp"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.hpp"
#include "engine/Log.hpp"
#include "engine/Transform.hpp"

namespace starlock {

using namespace engine;

namespace {
// A reflected ray starts this far off the mirror, so it does not meet the mirror it left.
constexpr float kOffMirror = 0.0001f;

bool IsFinite(Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}
bool IsMirror(const RaycastHit2D& hit) {
    const GameObject* go = hit.collider ? hit.collider->gameObject() : nullptr;
    return go && go->CompareTag("guong");
}
}  // namespace

void tia::Start() {
    startPoint = transform()->position();
    Points.clear();
    Points.reserve(static_cast<size_t>(std::clamp(maxReflections, 0, 64)) + 3);
    lr = GetComponent<LineRenderer>();
    if (!lr)
        Log::Warning("tia on '" + transform()->Path() + "' has no LineRenderer, so its beam is not drawn");
}

void tia::Update() {
    currentReflections = 0;
    Points.clear();
    Points.push_back(Vector3(startPoint));
    const Vector2 along = IsFinite(direction) ? direction.normalized() : Vector2{};
    if (along == Vector2{}) {
        if (!_warnedDirection)
            Log::Warning("tia on '" + transform()->Path() + "' has no direction, so it casts no light");
        _warnedDirection = true;
        Draw();
        return;
    }
    const float reach = static_cast<float>(defaultRayDistance);
    const RaycastHit2D hit = Physics2D::Raycast(startPoint, along, reach, hitMask);
    if (!hit) {
        // The free beam runs on along the cast.
        Points.push_back(Vector3(startPoint + along * static_cast<float>(Infinity)));
    } else if (hit.distance <= 0) {
        // The beam starts inside a collider: it is stopped there, on that collider.
        if (!_warnedInside)
            Log::Warning("tia on '" + transform()->Path() + "' starts inside '" +
                         hit.collider->transform()->Path() + "', which stops its beam at once");
        _warnedInside = true;
        ProcessLogic(hit);
    } else {
        ReflectFurther(startPoint, along, hit);
    }
    Draw();
}

void tia::ReflectFurther(Vector2 origin, Vector2 along, RaycastHit2D hit) {
    const float reach = static_cast<float>(defaultRayDistance);
    const int bound = std::min(maxReflections, kReflectionCap);
    // One pass per hit, in a loop: two facing mirrors end at the bound, never in a deep recursion.
    while (true) {
        if (currentReflections > bound) return;
        Points.push_back(Vector3(hit.point));
        ++currentReflections;
        if (!IsMirror(hit)) {
            ProcessLogic(hit);
            return;
        }
        Vector2 incoming = (hit.point - origin).normalized();
        if (incoming == Vector2{}) incoming = along;  // a hit where the ray began
        const Vector2 normal = hit.normal.normalized();
        const Vector2 outgoing = incoming - normal * (2 * Vector2::Dot(incoming, normal));
        const RaycastHit2D next =
            Physics2D::Raycast(hit.point + outgoing * kOffMirror, outgoing, reach, hitMask);
        if (!next) {
            Points.push_back(Vector3(hit.point + outgoing * reach));
            return;
        }
        origin = hit.point;
        along = outgoing;
        hit = next;
    }
}

void tia::ProcessLogic(const RaycastHit2D& hit) {
    GameObject* go = hit.collider ? hit.collider->gameObject() : nullptr;
    if (go && go->CompareTag("pos")) {
        ropeMove = go->GetComponent<RopeMove>();
        if (RopeMove* rope = ropeMove.Get()) rope->move = true;
    } else if (RopeMove* rope = ropeMove.Get()) {
        rope->move = false;
    }
}

void tia::Draw() {
    if (LineRenderer* line = lr.Get()) line->SetPositions(Points);
}

}  // namespace starlock
