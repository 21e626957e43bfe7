/*
 * Keeps a list of the bodies in contact with this platform and turns their masses into sumWeight,
 * which Update compares with the sibling's. Both platforms of a pair run the same Update, and the
 * strictly heavier one moves both, so the pair takes at most one step per frame and rests when the
 * weights are equal. Start must come first, as it fetches the collider, parent and wheel
 * controller that the movement uses.
 */
#include "mechanisms/RopeElevator.hpp"

#include <algorithm>
#include <cmath>

#include "engine/Log.hpp"
#include "engine/Physics2D.hpp"
#include "engine/Time.hpp"
#include "framework/AudioManager.hpp"

namespace starlock {

using namespace engine;

namespace {
constexpr Vector2 kUp{0, 1};
constexpr Vector2 kDown{0, -1};
constexpr int kRays = 100;

void Warn(const Transform* t, const std::string& what) {
    Log::Warning("RopeElevator on '" + t->Path() + "' " + what);
}
}  // namespace

void RopeElevator::Start() {
    parentTrans = transform()->parent() ? transform()->parent() : transform();
    collider = GetComponent<BoxCollider2D>();
    if (!collider) Warn(transform(), "has no box collider, so nothing stops it");
    if (GameObject* wheel = fixedWheel.Get()) {
        fixedWheelController = wheel->GetComponent<FixedWheelController>();
        if (!fixedWheelController) Warn(transform(), "has a wheel without a FixedWheelController");
    } else {
        Warn(transform(), "has no fixedWheel, so its chain links stay as they are");
    }
    RopeElevator* sibling = siblingRopeElevator.Get();
    if (!sibling) {
        Warn(transform(), "has no siblingRopeElevator, so it never moves");
    } else if (sibling == this) {
        Warn(transform(), "names itself as its sibling, so it never moves");
    } else if (sibling->siblingRopeElevator.Get() != this) {
        // A one-sided link still works in one direction: this platform can sink and lift the
        // other, but the other's Update does not move this one back.
        Warn(transform(),
             "names '" + sibling->transform()->Path() + "' as its sibling, which does not name it back");
    }
    UpdateChain();
}

void RopeElevator::Update() {
    // A rider destroyed without an exit (its contact never ended) weighs nothing any more.
    const auto gone = std::remove_if(_riders.begin(), _riders.end(), [](const Rider& r) { return !r.body; });
    if (gone != _riders.end()) {
        // Reweighing only after a removal leaves a weight set through SetSumWeight alone in other
        // frames.
        _riders.erase(gone, _riders.end());
        Reweigh();
    }

    RopeElevator* sibling = siblingRopeElevator.Get();
    bool moved = false;
    // Both directions are tested before either platform moves, so the pair moves together or not
    // at all. The weight test comes first and spares the lighter platform up to 200 raycasts.
    if (sibling && sibling != this && sumWeight > sibling->sumWeight && CanMoveDownwards() &&
        sibling->CanMoveUpwards()) {
        Moving(kDown);
        sibling->Moving(kUp);
        moved = speed > 0 && Time::deltaTime > 0;
    }
    // Only the heavier platform's Update sets _moving, so the pair makes one sound as it starts,
    // not one per frame or per platform.
    if (moved && !_moving) {
        if (AudioManager* audio = AudioManager::Instance()) audio->Shot("ropeElevator");
    }
    _moving = moved;
    // Needed even when this Update moved nothing, because the sibling's Update may have moved this
    // platform.
    UpdateChain();
}

void RopeElevator::Moving(Vector2 dir) {
    Transform* carrier = parentTrans ? parentTrans.Get() : transform();
    // speed is a distance per frame at 60 Hz; scaling by the frame time keeps the pace at any rate.
    const float step = speed * Time::deltaTime * 60.0f;
    carrier->SetPosition(carrier->position() + Vector3(dir * step));
    if (FixedWheelController* wheel = fixedWheelController.Get(); wheel && wheel->OnElevatorMovement)
        wheel->OnElevatorMovement(dir);
}

Bounds2D RopeElevator::Box() const {
    const BoxCollider2D* box = collider.Get();
    // The absolute scale keeps min below max on a mirrored platform: size 4 x 1 at scale (-2, 1)
    // gives half extents of 4 x 0.5.
    const Vector3 scale = transform()->lossyScale();
    const Vector2 half =
        box ? Vector2{box->size.x * std::fabs(scale.x), box->size.y * std::fabs(scale.y)} * 0.5f : Vector2{};
    const Vector2 centre = transform()->TransformPoint(box ? Vector3(box->offset) : Vector3{});
    return {centre - half, centre + half};
}

bool RopeElevator::ExistBarrier(Vector2 dir, float yPos) const {
    if (!collider) return false;
    const Bounds2D b = Box();
    const float skin = skinWidth;
    const float first = b.min.x + 2 * skin;
    const float last = b.max.x - 2 * skin;
    bool found = false;
    for (int i = 0; i < kRays; ++i) {
        // Dividing by kRays - 1 puts the final ray exactly on last: a box from x = 0 to 4 with
        // skin 0.04 is probed from 0.08 to 3.92, about 0.039 apart.
        const float x = first + static_cast<float>(i) * (last - first) / static_cast<float>(kRays - 1);
        const RaycastHit2D hit = Physics2D::Raycast({x, yPos}, dir, skin, collisionMask);
        if (!hit) continue;
        const GameObject* go = hit.collider->gameObject();
        // A rising platform lifts the character and the stones lying on it.
        if (dir.y > 0 && go && (go->CompareTag("Player") || go->CompareTag("Stone"))) continue;
        found = true;
    }
    return found;
}

bool RopeElevator::CanMoveDownwards() const {
    // The rays start one skinWidth outside the box, so with 0.04 they cover 0.04 to 0.08 below the
    // bottom edge.
    return !ExistBarrier(kDown, Box().min.y - skinWidth);
}

bool RopeElevator::CanMoveUpwards() const {
    return !ExistBarrier(kUp, Box().max.y + skinWidth);
}

void RopeElevator::UpdateChain() {
    const GameObject* wheel = fixedWheel.Get();
    if (!wheel) return;
    const float top = wheel->transform()->position().y;
    for (const auto& link : chains) {
        if (GameObject* go = link.Get()) {
            const bool show = go->transform()->position().y < top;
            if (go->activeSelf() != show) go->SetActive(show);
        }
    }
}

void RopeElevator::OnCollisionEnter2D(const Collision2D& collision) {
    Rigidbody2D* body = collision.rigidbody;
    // Only dynamic bodies weigh (and ride): a static or kinematic body has no weight to put on
    // the platform, and carrying it would drag scenery along.
    if (!body || body->GetBodyType() != RigidbodyType2D::Dynamic) return;
    for (Rider& r : _riders) {
        if (r.body.Get() == body) {
            // A body touching with two colliders counts 2 here but adds its mass once; it stays a
            // rider until both contacts have ended.
            ++r.contacts;
            return;
        }
    }
    _riders.push_back({body, 1, body->GetMass()});
    Reweigh();
    GameObject* go = body->gameObject();
    // A body that already carries the platform must not become its child, as that would close a
    // loop in the hierarchy.
    if (!go->IsDestroying() && !transform()->IsChildOf(go->transform())) {
        go->transform()->SetParent(transform(), true);
        go->detachWhenCarrierGoes = true;
    }
}

void RopeElevator::OnCollisionExit2D(const Collision2D& collision) {
    Rigidbody2D* body = collision.rigidbody;
    if (!body) return;
    for (auto it = _riders.begin(); it != _riders.end(); ++it) {
        if (it->body.Get() != body) continue;
        if (--it->contacts > 0) return;
        Release(*it);
        _riders.erase(it);
        Reweigh();
        return;
    }
}

void RopeElevator::OnDestroy() {
    _riders.clear();
}

void RopeElevator::Release(Rider& rider) {
    Rigidbody2D* body = rider.body.Get();
    if (!body) return;
    GameObject* go = body->gameObject();
    // If the body has been given another parent since, that parent and the flag stay as they are.
    if (go->IsDestroying() || go->transform()->parent() != transform()) return;
    go->transform()->SetParent(nullptr, true);
    go->detachWhenCarrierGoes = false;
}

void RopeElevator::Reweigh() {
    // Summed afresh from the riders, so that an empty platform weighs exactly 0 again.
    float sum = 0;
    for (const Rider& r : _riders) sum += r.mass;
    sumWeight = sum;
}

}  // namespace starlock
