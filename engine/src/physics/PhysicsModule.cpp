/*
 * Runs a Box2D world in step with the engine's transforms and components. Each step first carries
 * changed transforms, settings and move requests into the world (PreStep), then lets Box2D solve,
 * then writes the resulting poses back (PostStep). Box2D's contact callbacks do no more than keep
 * a list of collider pairs; after the solver, Step walks that list and queues enter, stay and exit
 * events, which Flush delivers to the behaviours. Stamps and change counters let quiet pairs and
 * sleeping bodies be skipped. For drawing, transforms can be given blended poses, which must be
 * restored before physics reads them again.
 */
#include "physics/PhysicsModule.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/Asset.hpp"
#include "engine/GameObject.hpp"
#include "engine/Json.hpp"
#include "engine/Log.hpp"
#include "engine/Time.hpp"
#include "engine/Transform.hpp"
#include "physics/Convert.hpp"

namespace engine {
using namespace physics;
namespace {
// The module that Physics2D's static calls go to. Each module remembers the one it displaced in
// _previous, and its destructor puts that one back.
PhysicsModule* g_current = nullptr;

}  // namespace

// Makes itself the current module and the world's listener and filter, so that Box2D calls
// BeginContact, EndContact and ShouldCollide on this object. The lists are reserved up front to
// spare the first steps from growing them.
PhysicsModule::PhysicsModule() : _world(b2Vec2(0.0f, -9.81f)) {
    _previous = g_current;
    g_current = this;
    _world.SetContactListener(this);
    _world.SetContactFilter(this);
    _world.SetAllowSleeping(true);
    _message.reserve(1024);
    _removing.reserve(16);
    b2BodyDef def;
    def.type = b2_staticBody;
    _ground = _world.CreateBody(&def);
    // All bits set means that every layer collides with every layer. LoadMatrix leaves this
    // standing when the file is missing or not valid.
    _matrix.fill(0xFFFFFFFFu);
    LoadMatrix();
    _bodies.reserve(256);
    _bodyChecked.reserve(256);
    _colliders.reserve(256);
    _colliderOwner.reserve(256);
    _checkColliders.reserve(256);
    _touched.reserve(256);
    _pairs.reserve(512);
    _events.reserve(256);
    _scratch.contacts.reserve(8);
}

PhysicsModule::~PhysicsModule() {
    // Components that outlive the module forget it; the world frees every Box2D object.
    _world.SetContactListener(nullptr);
    // The flag says that a transform is in _touched; left set, it would point to a list that is
    // gone.
    for (Transform* t : _touched) t->_touchQueued = false;
    auto forget = [](Transform* t) {
        t->_watcher = nullptr;
        t->_watchCount = 0;
    };
    // The watch count is set straight to 0 instead of being counted down, since everything that
    // watched through this module goes at once.
    for (auto& e : _bodies) forget(e.rb->transform());
    for (Collider2D* c : _colliders) forget(c->transform());
    for (auto& e : _bodies) {
        e.rb->_module = nullptr;
        e.rb->_body = nullptr;
        e.rb->_index = -1;
        e.rb->_colliders.clear();
        e.rb->_joints.clear();
    }
    for (Collider2D* c : _colliders) {
        c->_module = nullptr;
        c->_fixtures.clear();
        c->_ownBody = nullptr;
        c->_rigidbody = nullptr;
        c->_index = -1;
        c->_inModule = false;
    }
    for (Joint2D* j : _joints) {
        j->_module = nullptr;
        j->_joint = nullptr;
        j->_index = -1;
        j->_inModule = false;
    }
    // A module that has been displaced by a newer one must not change which one is current.
    if (g_current == this) g_current = _previous;
}

PhysicsModule* PhysicsModule::Current() {
    return g_current;
}

std::string PhysicsModule::Describe(const Component* c) {
    std::string path = c->transform() ? c->transform()->Path() : std::string("?");
    return c->TypeName() + " on '" + path + "'";
}

// All or nothing: the rows are read into a local array, and _matrix is written after all 32 have
// passed. An error halfway through therefore leaves the matrix as the constructor filled it.
void PhysicsModule::LoadMatrix() {
    std::filesystem::path p = Assets::Resolve("physics.json");
    std::string why;
    ReadStatus read = ReadStatus::Ok;
    std::optional<Json> doc = ReadJsonFile(p, &why, kMaxFileBytes, &read);
    if (read == ReadStatus::Missing) return;  // every pair collides
    if (read != ReadStatus::Ok) {
        Log::Error("physics.json: the file " + why + "; every layer pair collides");
        return;
    }
    if (!doc || !doc->is_object()) {
        Log::Error("physics.json: not a JSON object" + (doc ? std::string() : " (" + why + ")") +
                   "; every layer pair collides");
        return;
    }
    const Json& j = *doc;
    // A missing key yields a null value, which the array test below rejects with the same message
    // as a wrong type.
    const Json& m = j.value("collisionMatrix", Json());
    if (!m.is_array() || m.size() != 32) {
        Log::Error("physics.json: collisionMatrix must be a list of 32 rows; every layer pair collides");
        return;
    }
    std::array<std::uint32_t, 32> rows{};
    for (size_t i = 0; i < 32; ++i) {
        if (!m[i].is_string() || m[i].get<std::string>().size() != 32) {
            Log::Error("physics.json: collisionMatrix row " + std::to_string(i) +
                       " must be a string of 32 '0'/'1'; every layer pair collides");
            return;
        }
        std::string s = m[i].get<std::string>();
        for (size_t k = 0; k < 32; ++k) {
            if (s[k] != '0' && s[k] != '1') {
                Log::Error("physics.json: collisionMatrix row " + std::to_string(i) + " has '" +
                           std::string(1, s[k]) + "'; every layer pair collides");
                return;
            }
            // Character k of a row stands for layer k and sets bit k: a row of "01" followed by
            // zeros becomes 2.
            if (s[k] == '1') rows[i] |= 1u << k;
        }
    }
    // A pair collides only when both rows say so (the matrix is symmetric).
    for (int a = 0; a < 32; ++a) {
        // If row 2 has a '1' for layer 5 but row 5 has a '0' for layer 2, neither bit is set and
        // the two layers do not collide.
        _matrix[a] = 0;
        for (int b = 0; b < 32; ++b)
            if (((rows[a] >> b) & 1u) && ((rows[b] >> a) & 1u)) _matrix[a] |= 1u << b;
    }
}

// ---------------------------------------------------------------------------------------------
// Layers and ignores

void PhysicsModule::SetLayersCollide(int a, int b, bool collide) {
    // Both rows are written so that the matrix stays symmetric. The range 0 to 31 is not checked
    // here; Physics2D::IgnoreLayerCollision does that before it calls.
    if (collide) {
        _matrix[a] |= 1u << b;
        _matrix[b] |= 1u << a;
    } else {
        _matrix[a] &= ~(1u << b);
        _matrix[b] &= ~(1u << a);
    }
    // Box2D does not ask the filter again about a contact it has accepted. Refilter flags existing
    // contacts for a new ShouldCollide in the next step and lets pairs form that were turned down
    // before.
    RefilterAll();
}

// The smaller slot goes into the upper half, so both orders give one key: slots 7 and 3 yield (3
// << 32) | 7 either way. With two different slots the lower half is at least 1, so the key is not
// 0, which PairIndex uses for an empty place.
std::uint64_t PhysicsModule::KeyOf(const Collider2D* a, const Collider2D* b) {
    std::uint64_t x = a->SlotIndex(), y = b->SlotIndex();
    if (x > y) std::swap(x, y);
    return (x << 32) | y;
}

// _ignored is kept sorted and without duplicates. The position found by lower_bound serves both to
// tell whether the key is there and to insert or erase it, and IsIgnoredPair relies on the order
// for its binary search.
void PhysicsModule::SetIgnorePair(Collider2D* a, Collider2D* b, bool ignore) {
    std::uint64_t k = KeyOf(a, b);
    auto it = std::lower_bound(_ignored.begin(), _ignored.end(), k);
    bool present = it != _ignored.end() && *it == k;
    if (ignore && !present) _ignored.insert(it, k);
    if (!ignore && present) _ignored.erase(it);
    RefilterCollider(a);
    RefilterCollider(b);
}

bool PhysicsModule::IsIgnoredPair(const Collider2D* a, const Collider2D* b) const {
    if (_ignored.empty()) return false;
    return std::binary_search(_ignored.begin(), _ignored.end(), KeyOf(a, b));
}

void PhysicsModule::RefilterCollider(Collider2D* c) {
    for (b2Fixture* f : c->_fixtures) f->Refilter();
}

void PhysicsModule::RefilterAll() {
    for (Collider2D* c : _colliders) RefilterCollider(c);
}

// Replaces Box2D's default filter, so the category and mask bits of fixtures play no part. It
// reads the layer cached in the collider, which PreStep refreshes; a layer changed by game code
// therefore takes effect with the next step.
bool PhysicsModule::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
    Collider2D* a = ColliderOf(fa);
    Collider2D* b = ColliderOf(fb);
    if (!a || !b) return false;
    // The shapes of one collider do not collide with each other.
    if (a == b) return false;
    if (!LayersCollide(a->_layer, b->_layer)) return false;
    if (IsIgnoredPair(a, b)) return false;
    return true;
}

// ---------------------------------------------------------------------------------------------
// Contacts

const size_t* PhysicsModule::PairIndex::Find(std::uint64_t key) const {
    // A hash table with linear probing: from its home slot a key is searched for place by place
    // until it or an empty one turns up. The size is a power of two, so the mask wraps the index,
    // and Set keeps at least half the places empty, so the loop ends.
    if (_keys.empty()) return nullptr;
    for (size_t i = Slot(key);; i = (i + 1) & (_keys.size() - 1)) {
        if (_keys[i] == key) return &_values[i];
        if (_keys[i] == 0) return nullptr;
    }
}

void PhysicsModule::PairIndex::Set(std::uint64_t key, size_t value) {
    // Keeps the table at most half full: with 1024 places, 512 keys fit and the next call grows it
    // first.
    if ((_count + 1) * 2 > _keys.size()) Grow();
    size_t i = Slot(key);
    while (_keys[i] != 0 && _keys[i] != key) i = (i + 1) & (_keys.size() - 1);
    if (_keys[i] == 0) ++_count;
    _keys[i] = key;
    _values[i] = value;
}

void PhysicsModule::PairIndex::Erase(std::uint64_t key) {
    if (_keys.empty()) return;
    const size_t mask = _keys.size() - 1;
    size_t i = Slot(key);
    while (_keys[i] != key) {
        if (_keys[i] == 0) return;
        i = (i + 1) & mask;
    }
    // Shift later entries of the run back so that every probe still finds its key.
    for (size_t j = (i + 1) & mask; _keys[j] != 0; j = (j + 1) & mask) {
        size_t home = Slot(_keys[j]);
        if (((j - home) & mask) >= ((j - i) & mask)) {
            _keys[i] = _keys[j];
            _values[i] = _values[j];
            i = j;
        }
    }
    _keys[i] = 0;
    --_count;
}

void PhysicsModule::PairIndex::Grow() {
    std::vector<std::uint64_t> keys = std::move(_keys);
    std::vector<size_t> values = std::move(_values);
    // Starting at 1024 and doubling keeps the size a power of two, as the masks in the probing
    // loops require.
    const size_t size = std::max<size_t>(1024, keys.size() * 2);
    _keys.assign(size, 0);
    _values.assign(size, 0);
    // Set counts each key again as it goes into its new place.
    _count = 0;
    for (size_t i = 0; i < keys.size(); ++i)
        if (keys[i] != 0) Set(keys[i], values[i]);
}

// The pointer leads into _pairs and is good until a pair is added or erased.
PhysicsModule::Pair* PhysicsModule::FindPair(std::uint64_t key) {
    const size_t* at = _pairIndex.Find(key);
    return at ? &_pairs[*at] : nullptr;
}

// Fills the gap with the last pair instead of shifting the rest: erasing 1 out of 5 moves pair 4
// to index 1. A loop over the list must therefore look at the same index again after an erase.
void PhysicsModule::ErasePair(size_t index) {
    ++_pairChanges;
    // The key has to leave the index before its entry in _pairs is overwritten.
    _pairIndex.Erase(_pairs[index].key);
    if (index + 1 != _pairs.size()) {
        _pairs[index] = _pairs.back();
        _pairIndex.Set(_pairs[index].key, index);
    }
    _pairs.pop_back();
}

// Counts the touching contacts between two colliders, which may have several shapes each, so that
// however many of them meet there is one pair and one enter event. No event is queued here,
// because Box2D is in the middle of its step. A pair still listed when contact returns is taken up
// again and goes on without an exit.
void PhysicsModule::BeginContact(b2Contact* contact) {
    Collider2D* ca = ColliderOf(contact->GetFixtureA());
    Collider2D* cb = ColliderOf(contact->GetFixtureB());
    if (!ca || !cb) return;
    std::uint64_t key = KeyOf(ca, cb);
    Pair* p = FindPair(key);
    if (!p) {
        Pair np;
        np.key = key;
        // The pair is ordered by slot, whichever fixture Box2D calls A, so side a is the same each
        // time.
        bool aFirst = ca->SlotIndex() < cb->SlotIndex();
        np.a = aFirst ? ca : cb;
        np.b = aFirst ? cb : ca;
        np.trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
        // Velocity before the solver acts: what the impact was.
        b2Body* ba = (aFirst ? contact->GetFixtureA() : contact->GetFixtureB())->GetBody();
        b2Body* bb = (aFirst ? contact->GetFixtureB() : contact->GetFixtureA())->GetBody();
        np.impactVelocity = V(bb->GetLinearVelocity() - ba->GetLinearVelocity());
        // The size before the push is the index the new pair will have.
        _pairIndex.Set(key, _pairs.size());
        _pairs.push_back(np);
        p = &_pairs.back();
    }
    // The contact is kept while it is the pair's only one. A second sets it to null, and
    // CollectContacts then walks the body's contact list instead.
    p->contact = p->touching == 0 ? contact : nullptr;
    ++p->touching;
    ++_pairChanges;
}

void PhysicsModule::EndContact(b2Contact* contact) {
    Collider2D* ca = ColliderOf(contact->GetFixtureA());
    Collider2D* cb = ColliderOf(contact->GetFixtureB());
    if (!ca || !cb) return;
    // Box2D frees a contact after it ends. Events remember this count along with their contact
    // pointer, and the pointer is used only while the count is unchanged.
    ++_contactEnds;
    if (Pair* p = FindPair(KeyOf(ca, cb))) {
        // At 0 the pair stays in the list, so that the walk in Step or EndPairsOf can still send
        // its exit.
        --p->touching;
        p->contact = nullptr;  // the one that is left (if any) is found by a walk
        ++_pairChanges;
    }
}

bool PhysicsModule::IsTouching(const Collider2D* a, const Collider2D* b) const {
    const size_t* at = _pairIndex.Find(KeyOf(a, b));
    return at && _pairs[*at].touching > 0;
}

// Records the bodies as they are now, since a callback may change the attachment before delivery.
// Without a pair, as for exits, the event carries neither a contact nor masks.
void PhysicsModule::QueueEvent(EventType type, Collider2D* a, Collider2D* b, Vector2 impact,
                               const Pair* pair) {
    Event e{type, a, b, a->_rigidbody, b->_rigidbody, impact};
    if (pair) {
        e.contact = pair->contact;
        e.contactEnds = _contactEnds;
        // The pair's masks are passed on if they were taken under the present stamp. Otherwise
        // DeliverSide works them out through ListenMask.
        if (pair->listenedAt == ListenStamp()) {
            e.components = GameObject::ComponentsStamp();
            e.maskA = pair->maskA;
            e.maskB = pair->maskB;
        }
    }
    _events.push_back(e);
}

// Drops the pairs of one collider that have no touching contact left; pairs that still touch stay.
// An exit is queued only if the enter was announced. Delivery waits for the next Flush.
void PhysicsModule::EndPairsOf(Collider2D* c) {
    for (size_t i = 0; i < _pairs.size();) {
        Pair& p = _pairs[i];
        if ((p.a == c || p.b == c) && p.touching <= 0) {
            if (p.entered)
                QueueEvent(p.trigger ? EventType::TriggerExit : EventType::CollisionExit, p.a, p.b, {});
            ErasePair(i);
            // ErasePair may have moved the last pair to this index, so i stays where it is.
            continue;
        }
        ++i;
    }
}

// Changes when components change or when a behaviour turns out not to override a hook, and so
// dates the cached masks. The factor keeps the two counters apart: simply added, 5 + 2 and 6 + 1
// would both be 7.
std::uint64_t PhysicsModule::ListenStamp() const {
    return GameObject::ComponentsStamp() * 0x9E3779B97F4A7C15ull + _listenEpoch;
}

// Combines the hooks of the behaviours on the collider's own object and on its body's object, as
// both receive the callbacks. The result is cached in the collider for as long as the stamp and
// the body's object stay the same.
unsigned PhysicsModule::ListenMask(Collider2D* c) {
    GameObject* go = c->gameObject();
    GameObject* bgo = c->_rigidbody ? c->_rigidbody->gameObject() : nullptr;
    // A body on the same object would have it scanned twice.
    if (bgo == go) bgo = nullptr;
    const std::uint64_t stamp = ListenStamp();
    if (stamp == c->_listenerCacheStamp && bgo == c->_listenerCacheBody) return c->_listenMask;
    auto scan = [](GameObject* o) {
        // Bodies, colliders and joints carry no contact hooks, so they add nothing.
        unsigned mask = 0;
        for (auto& comp : o->components())
            if (Behaviour* b = Behaviour::From(comp.get())) mask |= b->_contactHooks;
        return mask;
    };
    c->_listenMask = static_cast<unsigned char>(scan(go) | (bgo ? scan(bgo) : 0u));
    c->_listenerCacheStamp = stamp;
    c->_listenerCacheBody = bgo;
    return c->_listenMask;
}

// Fills `out` with the contact points of two colliders as seen from `ours`. A caller that passes
// `known` must be sure that the contact still exists. It tries that one first, then the pair's
// single contact, then each contact of our body, of which `add` takes those between these two
// colliders.
void PhysicsModule::CollectContacts(Collider2D* ours, Collider2D* other, b2Contact* known,
                                    std::vector<ContactPoint2D>& out) {
    out.clear();
    if (ours->_fixtures.empty() || other->_fixtures.empty()) return;
    auto add = [&](b2Contact* k) {
        if (!k->IsTouching() || !k->IsEnabled()) return;
        Collider2D* ka = ColliderOf(k->GetFixtureA());
        Collider2D* kb = ColliderOf(k->GetFixtureB());
        bool oursIsA;
        if (ka == ours && kb == other)
            oursIsA = true;
        else if (kb == ours && ka == other)
            oursIsA = false;
        else
            return;
        b2WorldManifold wm;
        k->GetWorldManifold(&wm);
        int n = k->GetManifold()->pointCount;
        // Box2D's normal points from A to B; ours must point from the other toward us.
        b2Vec2 normal = oursIsA ? -wm.normal : wm.normal;
        for (int i = 0; i < n; ++i) out.push_back({V(wm.points[i]), V(normal), wm.separations[i]});
    };
    // A pair of single shapes touches through one contact, which the pair keeps.
    if (known) return add(known);
    if (const Pair* p = FindPair(KeyOf(ours, other)); p && p->contact) return add(p->contact);
    b2Body* body = ours->_fixtures.front()->GetBody();
    for (b2ContactEdge* ce = body->GetContactList(); ce; ce = ce->next) add(ce->contact);
}

// Tells one side of an event about the other. Colliders and bodies are held as references that
// become empty when their object is gone, so each delivery starts by asking for them again: an
// earlier callback may have destroyed one.
void PhysicsModule::DeliverSide(const Event& e, bool sideA) {
    Collider2D* ours = sideA ? e.a.Get() : e.b.Get();
    Collider2D* other = sideA ? e.b.Get() : e.a.Get();
    if (!ours || !other) return;
    Rigidbody2D* ourBody = sideA ? e.bodyA.Get() : e.bodyB.Get();
    Rigidbody2D* otherBody = sideA ? e.bodyB.Get() : e.bodyA.Get();
    // Bit n of a hook mask belongs to event type n, both here and in _contactHooks.
    const unsigned hook = 1u << static_cast<unsigned>(e.type);
    // Nobody on this side overrides the callback: nothing to gather or call.
    const unsigned mask =
        e.components == GameObject::ComponentsStamp() ? (sideA ? e.maskA : e.maskB) : ListenMask(ours);
    // The masks hold for the body the collider has now. If the event was queued with another body,
    // the shortcut does not apply and the objects are gone through one by one.
    if (ourBody == ours->_rigidbody && !(mask & hook)) return;
    bool collision = e.type == EventType::CollisionEnter || e.type == EventType::CollisionStay ||
                     e.type == EventType::CollisionExit;
    if (collision) {
        Collision2D& c = _scratch;
        c.collider = other;
        c.otherCollider = ours;
        c.gameObject = other->gameObject();
        c.transform = other->transform();
        c.rigidbody = otherBody;
        c.otherRigidbody = ourBody;
        c.enabled = true;
        if (e.type == EventType::CollisionExit) {
            c.contacts.clear();
            c.relativeVelocity = {};
            // Other minus ours, as for enter and stay. A body without a Box2D body behind it
            // counts as standing still.
            if (otherBody && otherBody->_body) c.relativeVelocity += otherBody->velocity();
            if (ourBody && ourBody->_body) c.relativeVelocity -= ourBody->velocity();
        } else {
            CollectContacts(ours, other, e.contactEnds == _contactEnds ? e.contact : nullptr, c.contacts);
            if (e.type == EventType::CollisionEnter) {
                // The stored velocity is that of b relative to a. If a rests and b falls at (0,
                // -5), side a is told (0, -5) and side b (0, 5).
                c.relativeVelocity = sideA ? e.impactVelocity : -e.impactVelocity;
            } else {
                // While touching, the velocities are taken at the first contact point, so that
                // spin counts as well as movement. Without a point, the collider's own position
                // stands in.
                Vector2 p = c.contacts.empty() ? Vector2(ours->transform()->position()) : c.contacts[0].point;
                b2Vec2 vo = otherBody && otherBody->_body
                                ? otherBody->_body->GetLinearVelocityFromWorldPoint(B(p))
                                : b2Vec2(0, 0);
                b2Vec2 vu = ourBody && ourBody->_body ? ourBody->_body->GetLinearVelocityFromWorldPoint(B(p))
                                                      : b2Vec2(0, 0);
                c.relativeVelocity = V(vo - vu);
            }
        }
    }
    GameObject* objs[2] = {ours->gameObject(), ourBody ? ourBody->gameObject() : nullptr};
    if (objs[1] == objs[0]) objs[1] = nullptr;
    for (GameObject* go : objs) {
        if (!go) continue;
        // A callback may destroy the object; the reference then turns empty and the loop condition
        // ends the loop before `go` is used.
        Ref<GameObject> keep(go);
        // The size is read anew each time because callbacks may add or remove components.
        for (size_t i = 0; keep && i < go->components().size(); ++i) {
            if (!go->activeInHierarchy() || go->IsDestroying()) break;
            Behaviour* b = Behaviour::From(go->components()[i].get());
            if (!b || b->IsDestroying() || !(b->_contactHooks & hook)) continue;
            switch (e.type) {
                case EventType::CollisionEnter:
                    b->OnCollisionEnter2D(_scratch);
                    break;
                case EventType::CollisionStay:
                    b->OnCollisionStay2D(_scratch);
                    break;
                case EventType::CollisionExit:
                    b->OnCollisionExit2D(_scratch);
                    break;
                case EventType::TriggerEnter:
                    b->OnTriggerEnter2D(other);
                    break;
                case EventType::TriggerStay:
                    b->OnTriggerStay2D(other);
                    break;
                case EventType::TriggerExit:
                    b->OnTriggerExit2D(other);
                    break;
            }
            // The hook bit went out during the call. The new epoch makes the cached masks out of
            // date, so that the next ListenMask leaves this behaviour out.
            if (!(b->_contactHooks & hook)) ++_listenEpoch;  // it does not override this one
            if (collision) {
                // A callback may have run physics calls that reuse the scratch record: restore it.
                _scratch.collider = other;
                _scratch.otherCollider = ours;
                _scratch.gameObject = other->gameObject();
                _scratch.transform = other->transform();
                _scratch.rigidbody = otherBody;
                _scratch.otherRigidbody = ourBody;
            }
            if (!e.a || !e.b) return;
        }
    }
}

// Side a, the collider with the lower slot, is told first. Each side gathers its contact points
// for itself at its own turn.
void PhysicsModule::Deliver(const Event& e) {
    DeliverSide(e, true);
    if (e.type == EventType::CollisionEnter || e.type == EventType::CollisionStay) {
        // Contact points may have changed (or gone) through the first side's callbacks.
    }
    DeliverSide(e, false);
}

void PhysicsModule::Flush() {
    // Callbacks must not run while Box2D is solving, and a Flush from within a callback returns at
    // once: what that callback queued is reached by the loop already running, which reads the size
    // anew each time.
    if (_dispatching || _stepping) return;
    _dispatching = true;
    for (size_t i = 0; i < _events.size(); ++i) {
        // A copy, because a callback may queue events and so make the vector move its elements.
        Event e = _events[i];
        Deliver(e);
    }
    _events.clear();
    _dispatching = false;
}

// ---------------------------------------------------------------------------------------------
// Stepping

void PhysicsModule::FixedStep() {
    // A fixed step that is zero or negative falls back to 0.02 seconds, 50 steps a second.
    Step(Time::fixedDeltaTime > 0 ? Time::fixedDeltaTime : 0.02f);
}

// The order matters: PreStep brings in what game code did, the start poses are recorded before the
// solver moves anything and the end poses once PostStep has written them back, and callbacks come
// last, when the transforms agree with the bodies.
void PhysicsModule::Step(float dt) {
    // Written this way it turns down NaN too; SyncBody divides by dt.
    if (!(dt > 0)) return;
    _lastStep = dt;
    PreStep(dt);
    RecordStepPoses(false);
    _stepping = true;
    _world.Step(dt, std::max(1, Physics2D::velocityIterations), std::max(1, Physics2D::positionIterations));
    _stepping = false;
    PostStep();
    RecordStepPoses(true);
    // Contact events, in the order of the pair list: enter, stay, exit.
    const std::uint64_t stamp = ListenStamp();
    // A quiet walk found each pair announced, still touching and without listeners. With no pair
    // change and the same stamp, another walk would find the same.
    if (_pairsQuiet && _quietPairChanges == _pairChanges && _quietListenStamp == stamp) {
        Flush();
        return;  // nothing that the walk reads has changed since it last found nothing to do
    }
    bool quiet = true;
    for (size_t i = 0; i < _pairs.size();) {
        Pair& p = _pairs[i];
        if (p.entered && p.touching > 0 && p.listenedAt == stamp && !p.Listened()) {
            ++i;  // goes on, and nobody listens
            continue;
        }
        quiet = false;
        if (!p.entered) {
            p.entered = true;
            QueueEvent(p.trigger ? EventType::TriggerEnter : EventType::CollisionEnter, p.a, p.b,
                       p.impactVelocity, &p);
            // Contact began and ended before this walk could see it: both events are sent, so that
            // each enter has its exit.
            if (p.touching <= 0) {
                QueueEvent(p.trigger ? EventType::TriggerExit : EventType::CollisionExit, p.a, p.b, {});
                ErasePair(i);
                continue;
            }
        } else if (p.touching > 0) {
            // The masks are renewed at most once per stamp. From then on a pair that nobody
            // listens to is skipped at the top of the loop.
            if (p.listenedAt != stamp) {
                p.maskA = static_cast<unsigned char>(ListenMask(p.a));
                p.maskB = static_cast<unsigned char>(ListenMask(p.b));
                p.listenedAt = stamp;
            }
            if (p.Listened())
                QueueEvent(p.trigger ? EventType::TriggerStay : EventType::CollisionStay, p.a, p.b, {}, &p);
        } else {
            QueueEvent(p.trigger ? EventType::TriggerExit : EventType::CollisionExit, p.a, p.b, {});
            ErasePair(i);
            continue;
        }
        ++i;
    }
    // Noted before Flush runs the callbacks: if one of them changes pairs or components, the
    // counter or stamp no longer matches and the next step walks the list.
    _pairsQuiet = quiet;
    _quietPairChanges = _pairChanges;
    _quietListenStamp = stamp;
    Flush();
}

float PhysicsModule::AngleOfPose(Rigidbody2D* rb, const Quaternion& q) {
    // The same rotation, bit for bit, has the same angle: worked out again only when it changed.
    const float now[4] = {q.x, q.y, q.z, q.w};
    // Compared as bytes, not as numbers, so even NaN equals itself. The cached degrees also let
    // ApplyDrawnPoses compare angles exactly.
    if (std::memcmp(now, rb->_angleOf, sizeof now) != 0) {
        std::memcpy(rb->_angleOf, now, sizeof now);
        rb->_angleDegrees = q.EulerZDegrees();
    }
    return rb->_angleDegrees;
}

// Called twice per step, for the pose before the solver (_stepFrom) and the one after PostStep
// (_stepTo), as x, y and degrees. If the solver wakes a sleeping body, the first call has made its
// resting pose the start and the second records where it went.
void PhysicsModule::RecordStepPoses(bool after) {
    if (_interpolated == 0) return;
    for (BodyEntry& e : _bodies) {
        if (!e.interpolate) continue;
        Rigidbody2D* rb = e.rb;
        if (!e.checked && !(after && e.body->IsAwake())) {
            // Asleep through the step: drawn where it rests, from now until it moves again.
            if (!e.still) {
                // Start and end become equal, so blending gives the resting pose at whatever
                // fraction.
                std::copy(rb->_stepTo, rb->_stepTo + 3, rb->_stepFrom);
                e.still = true;
            }
            continue;
        }
        e.still = false;
        Transform* t = rb->transform();
        const Vector3 p = t->position();
        float* into = after ? rb->_stepTo : rb->_stepFrom;
        into[0] = p.x;
        into[1] = p.y;
        into[2] = AngleOfPose(rb, t->rotation());
        if (after) rb->_stepPoses = true;
    }
}

// Puts blended poses into the transforms for drawing. It first takes back those of an earlier
// call, so that two calls in a row do not build on each other.
void PhysicsModule::ApplyDrawnPoses() {
    RestorePhysicsPoses();
    if (_interpolated == 0) return;
    _drawOrder.clear();
    for (size_t i = 0; i < _bodies.size(); ++i)
        if (_bodies[i].interpolate && _bodies[i].rb->_stepPoses &&
            _bodies[i].rb->interpolation == RigidbodyInterpolation2D::Interpolate)
            _drawOrder.push_back(i);
    if (_drawOrder.empty()) return;
    std::stable_sort(_drawOrder.begin(), _drawOrder.end(),
                     [&](size_t x, size_t y) { return _bodies[x].depth < _bodies[y].depth; });
    // 0 draws the start of the last step and 1 its end: a body that went from x = 2 to x = 3 is
    // drawn at 2.25 for 0.25.
    const float f = std::clamp(Time::fixedStepFraction, 0.0f, 1.0f);
    for (size_t i : _drawOrder) {
        Rigidbody2D* rb = _bodies[i].rb;
        Transform* t = rb->transform();
        const Vector3 p = t->position();
        const float angle = AngleOfPose(rb, t->rotation());
        // Moved by game code (or a teleport) since the step: the transform is the truth.
        if (p.x != rb->_stepTo[0] || p.y != rb->_stepTo[1] || angle != rb->_stepTo[2]) continue;
        const float* a = rb->_stepFrom;
        const float* b = rb->_stepTo;
        const Vector3 drawn{a[0] + (b[0] - a[0]) * f, a[1] + (b[1] - a[1]) * f, p.z};
        // Turns by the shorter way: from 350 to 10 degrees the difference is 20, so halfway is 360
        // and not 180.
        const float drawnAngle = a[2] + Mathf::DeltaAngle(a[2], b[2]) * f;
        // The local fields are saved and then written directly. hasChanged is not set by this, so
        // the next PreStep does not take a drawn pose for a move by game code.
        _savedPoses.push_back({t, t->_localPosition, t->_localRotation});
        if (Transform* parent = t->parent()) {
            t->_localPosition = parent->InverseTransformPoint(drawn);
            t->_localRotation = (parent->rotation().Inverse() * Quaternion::EulerZ(drawnAngle)).Normalized();
        } else {
            t->_localPosition = drawn;
            t->_localRotation = Quaternion::EulerZ(drawnAngle);
        }
    }
}

// Puts back the exact local values that were saved, newest first. Until this has run, the
// transforms hold drawn poses and not those of the physics.
void PhysicsModule::RestorePhysicsPoses() {
    for (auto it = _savedPoses.rbegin(); it != _savedPoses.rend(); ++it) {
        it->transform->_localPosition = it->localPosition;
        it->transform->_localRotation = it->localRotation;
    }
    _savedPoses.clear();
}

// Counted, because a body and several colliders can share one transform; the first use sets the
// watcher and the last Unwatch clears it.
void PhysicsModule::Watch(Transform* t) {
    if (t->_watchCount++ == 0) t->_watcher = this;
}

void PhysicsModule::Unwatch(Transform* t) {
    if (t->_watchCount == 0 || --t->_watchCount > 0) return;
    t->_watcher = nullptr;
    // Taken out of the queue as well, since PreStep would otherwise go on to read a transform
    // nobody watches any longer, which may be gone by then.
    if (t->_touchQueued) {
        std::erase(_touched, t);
        t->_touchQueued = false;
    }
}

// _colliderOwner runs parallel to _colliders and holds the index of the collider's body, or -1 for
// none in this module. PreStep uses it to look up whether that body was checked, so it must be set
// again when the attachment or the body's index changes.
void PhysicsModule::SetOwner(Collider2D* c) {
    if (c->_index < 0) return;
    _colliderOwner[static_cast<size_t>(c->_index)] =
        c->_rigidbody && c->_rigidbody->_module == this ? c->_rigidbody->_index : -1;
}

// Notes for each body how many ancestors its transform has and whether one of them carries a live
// body. PostStep needs both to write parents before children. The stamps stored here tell PreStep
// when the hierarchy or the set of bodies has changed.
void PhysicsModule::UpdateNesting() {
    _nestingHierarchy = Transform::HierarchyStamp();
    _nestingBodies = _bodySetChanges;
    for (BodyEntry& e : _bodies) {
        Rigidbody2D* rb = e.rb;
        e.nested = false;
        e.depth = 0;
        for (Transform* up = rb->transform()->parent(); up; up = up->parent()) {
            ++e.depth;
            if (!e.nested)
                if (auto* arb = up->gameObject()->GetComponent<Rigidbody2D>(); arb && arb->_body && arb != rb)
                    e.nested = true;
        }
    }
}

void PhysicsModule::SyncBody(BodyEntry& e, float dt) {
    Rigidbody2D* rb = e.rb;
    b2Body* body = e.body;
    ApplyBodySettings(rb, false);
    e.interpolate = rb->interpolation == RigidbodyInterpolation2D::Interpolate;
    // Drops the recorded poses, so that interpolation switched on again waits for a full step
    // before it draws.
    if (!e.interpolate) rb->_stepPoses = false;
    Transform* t = rb->transform();
    // A changed transform wins over the body. The flag is not cleared here, because the collider
    // pass in PreStep still reads it; WriteBack clears it after the step.
    if (t->hasChanged) {
        Vector3 p = t->position();
        float a = AngleOf(t);
        const b2Transform& xf = body->GetTransform();
        // Setting the same pose again would disturb the broad phase and wake the body for nothing.
        if (xf.p.x != p.x || xf.p.y != p.y || body->GetAngle() != a) {
            body->SetTransform(WorldSafe({p.x, p.y}), AngleSafe(a));
            body->SetAwake(true);
        }
        // The position to which WriteBack holds frozen axes.
        rb->_frozen = {p.x, p.y};
        rb->_written = false;
    }
    if (rb->_movePending || rb->_rotatePending) {
        // A move request becomes the velocity that reaches the target in one step, so the solver
        // sees real movement: 0.1 units in 0.02 seconds is 5 units a second. The body's own
        // velocity is kept in the entry for WriteBack to restore.
        e.savedVelocity = body->GetLinearVelocity();
        e.savedAngular = body->GetAngularVelocity();
        if (rb->_movePending) body->SetLinearVelocity(B((rb->_moveTarget - V(body->GetPosition())) / dt));
        if (rb->_rotatePending)
            body->SetAngularVelocity(Mathf::DeltaAngle(body->GetAngle() * Mathf::Rad2Deg, rb->_rotateTarget) *
                                     Mathf::Deg2Rad / dt);
        body->SetAwake(true);
    }
    if (rb->bodyType == RigidbodyType2D::Dynamic) {
        bool fx = HasFlag(rb->constraints, RigidbodyConstraints2D::FreezePositionX);
        bool fy = HasFlag(rb->constraints, RigidbodyConstraints2D::FreezePositionY);
        if (fx || fy) {
            b2Vec2 v = body->GetLinearVelocity();
            if (fx) v.x = 0;
            if (fy) v.y = 0;
            body->SetLinearVelocity(v);
        }
        // A negative verticalDrag switches this off.
        if (rb->verticalDrag >= 0 && !fy && body->IsAwake()) {
            // Box2D damps both axes by drag: v' = (v + dt a) / (1 + dt drag). A force on y alone
            // turns the vertical part into (v + dt a) / (1 + dt verticalDrag), exactly.
            const float m = body->GetMass();
            const float ay = _world.GetGravity().y * body->GetGravityScale() + rb->_stepForce.y / m;
            const float vy = body->GetLinearVelocity().y;
            // With mass 1, vy = 10, no acceleration, dt = 0.02, applied drag 0 and verticalDrag 5,
            // the push is about -45.45. It takes 0.909 off the speed and leaves 9.091, which is 10
            // / 1.1.
            const float push =
                m * (vy + dt * ay) * (rb->_appliedDrag - rb->verticalDrag) / (1 + dt * rb->verticalDrag);
            if (push != 0) body->ApplyForceToCenter({0, push}, false);
        }
    }
    rb->_stepForce = {};
}

// Goes from touched transforms to bodies and then to colliders. Bodies come first because the
// collider pass skips the shapes of a body that was not checked.
void PhysicsModule::PreStep(float dt) {
    // What game code moved or touched since the last step: the bodies it concerns are synced
    // even if they sleep.
    for (size_t i = 0; i < _touched.size(); ++i) {
        Transform* t = _touched[i];
        t->_touchQueued = false;
        for (auto& comp : t->gameObject()->components()) {
            Behaviour* b = Behaviour::From(comp.get());
            if (!b) continue;
            Rigidbody2D* rb = nullptr;
            if (b->_physicsPart == Behaviour::PhysicsPart::Body) {
                rb = static_cast<Rigidbody2D*>(b);
            } else if (b->_physicsPart == Behaviour::PhysicsPart::Collider) {
                // A collider that was moved or changed concerns the body it is attached to,
                // perhaps on another object.
                if (auto* c = static_cast<Collider2D*>(b); c->_module == this) rb = c->_rigidbody;
            }
            if (rb && rb->_module == this) TouchBody(rb);
        }
    }
    _touched.clear();
    // Bodies: settings, moved transforms, move requests, frozen axes. A dynamic body that sleeps
    // and that nothing touched has nothing to sync: Box2D leaves it where it is, and so do we.
    // (Settings written straight into the fields of a sleeping body apply once it wakes.)
    // (Syncing a body adds or removes none, so the list is read through plain pointers.)
    size_t interpolated = 0;
    const size_t bodyCount = _bodies.size();
    _bodyChecked.resize(bodyCount);
    BodyEntry* bodies = _bodies.data();
    unsigned char* checkedOut = _bodyChecked.data();
    for (size_t i = 0; i < bodyCount; ++i) {
        BodyEntry& e = bodies[i];
        // Static and kinematic bodies are checked in every step; a dynamic one must be awake or
        // touched.
        const bool checked = e.touched || e.body->IsAwake() || e.body->GetType() != b2_dynamicBody;
        e.checked = checked;
        e.touched = false;
        // The same flag again in a flat array, which the collider pass can look up by body index.
        checkedOut[i] = checked;
        if (checked) SyncBody(e, dt);
        interpolated += e.interpolate;
    }
    _interpolated = interpolated;
    if (_nestingHierarchy != Transform::HierarchyStamp() || _nestingBodies != _bodySetChanges)
        UpdateNesting();

    // Colliders: flags, geometry and attachment changes; static ones follow their transform.
    // The shapes of a body that was not synced wait with it.
    _checkColliders.clear();
    {
        // Colliders without a body, owner -1, are looked at in every step.
        const int* owner = _colliderOwner.data();
        const unsigned char* checked = _bodyChecked.data();
        for (size_t i = 0, n = _colliders.size(); i < n; ++i)
            if (owner[i] < 0 || checked[owner[i]]) _checkColliders.push_back(_colliders[i]);
    }
    for (Collider2D* c : _checkColliders) {
        // Settings are plain fields that game code may write at will, so they are found out by
        // comparing them with the values last applied.
        bool rebuild = c->isTrigger != c->_appliedTrigger || !(c->offset == c->_appliedOffset) ||
                       c->density != c->_appliedDensity ||
                       c->material.friction != c->_appliedMaterial.friction ||
                       c->material.bounciness != c->_appliedMaterial.bounciness || c->ShapeSettingsChanged();
        // A new layer needs no new shapes, just another pass through the filter.
        if (c->gameObject()->layer() != c->_layer) {
            c->_layer = c->gameObject()->layer();
            RefilterCollider(c);
        }
        Transform* t = c->transform();
        if (!rebuild && t->hasChanged) {
            // Attachment may have changed through re-parenting.
            Rigidbody2D* nearest = nullptr;
            for (Transform* up = t; up && !nearest; up = up->parent())
                if (auto* rb = up->gameObject()->GetComponent<Rigidbody2D>(); rb && rb->_body) nearest = rb;
            if (nearest != c->_rigidbody) {
                rebuild = true;
            } else {
                // Scale is built into the shapes, so a new one calls for a rebuild. The same goes
                // for the place of a collider on a child object relative to its body; moving the
                // two together changes neither.
                Vector3 s = t->lossyScale();
                if (s.x != c->_scaleX || s.y != c->_scaleY) rebuild = true;
                if (nearest && nearest->transform() != t) {
                    Transform* bt = nearest->transform();
                    Vector3 rel = bt->InverseTransformPoint(t->position());
                    float ra = AngleOf(t) - AngleOf(bt);
                    if (rel.x != c->_relX || rel.y != c->_relY || ra != c->_relAngle) rebuild = true;
                }
            }
            // A collider without a rigidbody has a body of its own, which can simply be moved.
            if (!rebuild && !nearest && c->_ownBody) {
                Vector3 p = t->position();
                float a = AngleOf(t);
                const b2Transform& xf = c->_ownBody->GetTransform();
                if (xf.p.x != p.x || xf.p.y != p.y || c->_ownBody->GetAngle() != a)
                    c->_ownBody->SetTransform(WorldSafe({p.x, p.y}), AngleSafe(a));
            }
            // With a rigidbody the flag stays up for WriteBack, which clears it for the body and
            // its colliders together.
            if (!nearest) t->hasChanged = false;
        }
        if (rebuild) {
            bool triggerChanged = c->isTrigger != c->_appliedTrigger;
            RebuildCollider(c, triggerChanged);
            if (!c->_rigidbody) t->hasChanged = false;
        }
    }
    // Events queued up to here are delivered before the solver starts, as Flush does nothing
    // during it.
    if (!_events.empty()) Flush();
}

// Finishes move requests, enforces frozen axes and copies the pose to the transform. What was
// written is remembered in _written and its neighbours, so that a later call can tell whether
// there is anything new.
void PhysicsModule::WriteBack(BodyEntry& e) {
    Rigidbody2D* rb = e.rb;
    b2Body* body = rb->_body;
    if (!body) return;
    Transform* t = rb->transform();
    if (rb->_movePending || rb->_rotatePending) {
        b2Vec2 p = rb->_movePending ? B(rb->_moveTarget) : body->GetPosition();
        float a = rb->_rotatePending ? rb->_rotateTarget * Mathf::Deg2Rad : body->GetAngle();
        p = WorldSafe(p);
        a = AngleSafe(a);
        // Static and kinematic bodies are set exactly on their target, without rounding. A dynamic
        // body stays where the solver left it, since something may have been in its way.
        if (rb->bodyType != RigidbodyType2D::Dynamic) body->SetTransform(p, a);
        // The velocity used for the move must not carry on into the next step: a kinematic body
        // that was moved stops, and the others get back what SyncBody saved.
        body->SetLinearVelocity(
            rb->bodyType == RigidbodyType2D::Kinematic && rb->_movePending ? b2Vec2(0, 0) : e.savedVelocity);
        if (rb->_rotatePending)
            body->SetAngularVelocity(rb->bodyType == RigidbodyType2D::Kinematic ? 0 : e.savedAngular);
        rb->_movePending = rb->_rotatePending = false;
        if (rb->bodyType != RigidbodyType2D::Dynamic) rb->_frozen = V(p);
    }
    if (rb->bodyType == RigidbodyType2D::Dynamic) {
        bool fx = HasFlag(rb->constraints, RigidbodyConstraints2D::FreezePositionX);
        bool fy = HasFlag(rb->constraints, RigidbodyConstraints2D::FreezePositionY);
        if (fx || fy) {
            // The solver can still shift a frozen axis when it resolves contacts, so the position
            // is put back and the velocity cleared again.
            b2Vec2 p = body->GetPosition();
            b2Vec2 v = body->GetLinearVelocity();
            if (fx) p.x = rb->_frozen.x, v.x = 0;
            if (fy) p.y = rb->_frozen.y, v.y = 0;
            if (p.x != body->GetPosition().x || p.y != body->GetPosition().y)
                body->SetTransform(p, body->GetAngle());
            body->SetLinearVelocity(v);
        }
    }
    if (rb->bodyType == RigidbodyType2D::Static && !t->hasChanged) return;
    if (!body->IsAwake() && rb->_written && !t->hasChanged && body->GetPosition().x == rb->_writtenX &&
        body->GetPosition().y == rb->_writtenY && body->GetAngle() == rb->_writtenAngle) {
        // A sleeping body that has not moved since it was last written.
        for (Collider2D* c : rb->_colliders) c->transform()->hasChanged = false;
        return;
    }
    b2Vec2 p = body->GetPosition();
    float a = body->GetAngle();
    // The body's own transform follows the body: that is no news for the next step (its children
    // are told, since their colliders or bodies may need to follow).
    const bool wasQueued = t->_touchQueued;
    // Marked as queued while the pose is written, so that the setters do not queue it; the old
    // value is put back below.
    t->_touchQueued = true;
    if (!rb->_written || p.x != rb->_writtenX || p.y != rb->_writtenY || t->hasChanged) {
        Vector3 cur = t->position();
        // Box2D knows no z, so the transform's own is kept.
        t->SetPosition({p.x, p.y, cur.z});
    }
    if (!rb->_written || a != rb->_writtenAngle || t->hasChanged) {
        // With frozen rotation the angle is written just once after _written was cleared; after
        // that the transform's rotation is left alone.
        if (!HasFlag(rb->constraints, RigidbodyConstraints2D::FreezeRotation) || !rb->_written)
            t->SetRotation(Quaternion::EulerZ(a * Mathf::Rad2Deg));
    }
    t->_touchQueued = wasQueued;
    // The body's own numbers are kept, not those read back from the transform, which may round
    // them differently.
    rb->_writtenX = p.x;
    rb->_writtenY = p.y;
    rb->_writtenAngle = a;
    rb->_written = true;
    t->hasChanged = false;
    // The colliders moved along with the body, which is no change of their own for the next
    // PreStep.
    for (Collider2D* c : rb->_colliders) c->transform()->hasChanged = false;
}

void PhysicsModule::PostStep() {
    // Bodies below another body are put off until the rest are written. Writing a parent moves its
    // children's transforms, so a child written earlier would be carried away from its own body's
    // pose.
    _nested.clear();
    // Writing a body back adds or removes none, so the list is read through plain pointers.
    BodyEntry* bodies = _bodies.data();
    for (size_t i = 0, n = _bodies.size(); i < n; ++i) {
        BodyEntry& e = bodies[i];
        if (!e.checked && !e.body->IsAwake()) continue;  // asleep through the step: nothing moved
        if (e.nested) {
            _nested.push_back(i);
            continue;
        }
        WriteBack(e);
    }
    if (!_nested.empty()) {
        // Nested bodies can be nested in one another, so those with fewer ancestors are written
        // first.
        std::stable_sort(_nested.begin(), _nested.end(),
                         [&](size_t x, size_t y) { return _bodies[x].depth < _bodies[y].depth; });
        for (size_t i : _nested) WriteBack(_bodies[i]);
    }
}

}  // namespace engine
