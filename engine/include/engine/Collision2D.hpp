#pragma once
/// What a solid contact callback receives. Valid only during the callback (copy what you keep).

#include <vector>

#include "engine/Math.hpp"

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;
class Transform;

struct ContactPoint2D {
    Vector2 point;
    /// Points from the other collider toward ours (up, for a body resting on the ground).
    Vector2 normal;
    /// Penetration (negative) or gap (positive) at this point.
    float separation = 0;
};

struct Collision2D {
    /// The other party.
    Collider2D* collider = nullptr;
    /// Ours (the collider of the receiving behaviour's object or body).
    Collider2D* otherCollider = nullptr;
    GameObject* gameObject = nullptr;       // the other collider's object
    Rigidbody2D* rigidbody = nullptr;       // the other's body (null for static colliders)
    Rigidbody2D* otherRigidbody = nullptr;  // ours (may be null)
    Transform* transform = nullptr;         // the other collider's transform
    /// World contact points with normals (up to 2 per touching piece). Empty in exit callbacks.
    std::vector<ContactPoint2D> contacts;
    /// The other's velocity minus ours at the first contact point (body velocity when none).
    Vector2 relativeVelocity;
    bool enabled = true;

    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint2D& GetContact(int i) const { return contacts[static_cast<size_t>(i)]; }
};

}  // namespace engine
