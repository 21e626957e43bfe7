#include "mechanisms/ChainMove.hpp"

#include "engine/Collider2D.hpp"
#include "engine/GameObject.hpp"
#include "engine/Time.hpp"

namespace starlock {

namespace {
// The links that are switched on, in the order they were: a rider on several links goes with
// the first of them that holds it. Held by handle, since a world that goes away as a whole
// switches nothing off.
std::vector<engine::Ref<ChainMove>>& Carriers() {
    static std::vector<engine::Ref<ChainMove>> carriers;
    return carriers;
}
}  // namespace

void ChainMove::Awake() {
    _riders.reserve(4);
}

void ChainMove::OnEnable() {
    auto& carriers = Carriers();
    std::erase_if(carriers, [](const engine::Ref<ChainMove>& link) { return !link; });
    carriers.emplace_back(this);
}

void ChainMove::OnDisable() {
    std::erase_if(Carriers(),
                  [this](const engine::Ref<ChainMove>& link) { return !link || link.Get() == this; });
    // Contacts that end while the link is off are never reported to it.
    _riders.clear();
}

bool ChainMove::Carries(const engine::Rigidbody2D* body) const {
    if (!carryRiders || !body) return false;
    for (const Rider& r : _riders)
        if (r.onTop && r.body.Get() == body) return true;
    return false;
}

bool ChainMove::CarriedByEarlierLink(const engine::Rigidbody2D* body) const {
    for (const engine::Ref<ChainMove>& ref : Carriers()) {
        const ChainMove* link = ref.Get();
        if (link == this) return false;
        if (link && link->Carries(body)) return true;
    }
    return false;
}

void ChainMove::FixedUpdate() {
    const engine::Vector3 step = transform()->right() * (-moveSpeed * engine::Time::deltaTime);
    transform()->Translate(step);
    if (!carryRiders) return;
    for (const Rider& r : _riders) {
        engine::Rigidbody2D* body = r.body.Get();
        if (!r.onTop || !body || body->GetBodyType() != engine::RigidbodyType2D::Dynamic) continue;
        if (CarriedByEarlierLink(body)) continue;
        engine::Transform* t = body->transform();
        t->SetPosition(t->position() + step);
    }
}

void ChainMove::OnTriggerEnter2D(engine::Collider2D* other) {
    if (other && startPos && other->gameObject()->name == "End")
        transform()->SetPosition(startPos->position());
}

void ChainMove::Touch(const engine::Collision2D& collision) {
    if (!carryRiders || !collision.rigidbody) return;
    // The normals point from the rider toward the link: down when it stands on top.
    bool onTop = false;
    for (const engine::ContactPoint2D& c : collision.contacts) onTop = onTop || c.normal.y < -0.5f;
    for (Rider& r : _riders)
        if (r.body.Get() == collision.rigidbody) {
            r.onTop = onTop;
            return;
        }
    _riders.push_back({collision.rigidbody, onTop});
}

void ChainMove::OnCollisionEnter2D(const engine::Collision2D& collision) {
    Touch(collision);
}

void ChainMove::OnCollisionStay2D(const engine::Collision2D& collision) {
    Touch(collision);
}

void ChainMove::OnCollisionExit2D(const engine::Collision2D& collision) {
    const engine::Rigidbody2D* body = collision.rigidbody;
    // Riders whose body has gone are dropped too.
    std::erase_if(_riders, [body](const Rider& r) { return !r.body || r.body.Get() == body; });
}

}  // namespace starlock
