/*
 * Releases a hinged piece on contact by switching its joint off, so further contacts find it
 * already disabled and change nothing.
 */
#include "mechanisms/BreakHingeJoint.hpp"

#include "engine/Collision2D.hpp"
#include "engine/GameObject.hpp"
#include "engine/HingeJoint2D.hpp"

namespace starlock {

void BreakHingeJoint::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (!collision.gameObject || collision.gameObject->name != "Player") return;
    if (auto* hinge = GetComponent<engine::HingeJoint2D>()) hinge->SetEnabled(false);
}

}  // namespace starlock
