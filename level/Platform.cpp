/*
 * Keeps two lists in step: Awake() records one anchor entry per joint, a contact disables one
 * joint and marks its entry, and ResetJoints() uses the entries to mend the joints.
 */
#include "level/Platform.hpp"

#include "engine/Random.hpp"

namespace starlock {

void Platform::Awake() {
    breakablePartsInfo.clear();
    for (auto& joint : breakableParts) {
        BreakablePartInfo info;
        if (joint) {
            joint->autoConfigureConnectedAnchor = false;
            info.connectedAnchor = joint->connectedAnchor;
        }
        // An empty reference still gets an entry, so index i means the same joint in both lists.
        breakablePartsInfo.push_back(info);
    }
}

void Platform::OnCollisionEnter2D(const engine::Collision2D&) {
    BreakRandomJoint();
}

void Platform::BreakRandomJoint() {
    // Nothing breaks unless both lists have the same length, since one index serves both.
    if (breakableParts.empty() || breakablePartsInfo.size() != breakableParts.size()) return;
    const auto i = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(breakableParts.size())));
    if (breakablePartsInfo[i].isBroken) return;
    if (breakableParts[i]) breakableParts[i]->SetEnabled(false);
    breakablePartsInfo[i].isBroken = true;
}

void Platform::ResetJoints() {
    for (size_t i = 0; i < breakableParts.size() && i < breakablePartsInfo.size(); ++i) {
        if (auto* joint = breakableParts[i].Get()) {
            joint->connectedAnchor = breakablePartsInfo[i].connectedAnchor;
            joint->SetEnabled(true);
            joint->Rebuild();
        }
        // Cleared even where the joint is gone.
        breakablePartsInfo[i].isBroken = false;
    }
}

}  // namespace starlock
