#pragma once

#include <vector>

#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"
#include "engine/FixedJoint2D.hpp"
#include "engine/Math.hpp"
#include "engine/Object.hpp"

namespace starlock {

/// A platform held by fixed joints that break one by one: every solid contact that begins picks
/// one joint at random and breaks it, unless that one is broken already. ResetJoints() mends them.
class Platform final : public engine::Behaviour {
public:
    /// What is kept of each joint to mend it.
    struct BreakablePartInfo {
        bool isBroken = false;
        engine::Vector2 connectedAnchor;
        static void Describe(engine::Fields<BreakablePartInfo>& f) {
            f("isBroken", &BreakablePartInfo::isBroken).Doc("this part's joint has broken");
            f("connectedAnchor", &BreakablePartInfo::connectedAnchor)
                .Unit("units")
                .Doc("the joint's connected anchor, kept to rebuild it");
        }
    };

    static void Describe(engine::Fields<Platform>& f) {
        f("breakableParts", &Platform::breakableParts).Doc("the fixed joints that break one by one");
        f("breakablePartsInfo", &Platform::breakablePartsInfo)
            .State()
            .Doc("state of each joint: broken, and its anchor to mend it");
        f.Method("ResetJoints", &Platform::ResetJoints);
    }

    std::vector<engine::Ref<engine::FixedJoint2D>> breakableParts;
    std::vector<BreakablePartInfo> breakablePartsInfo;

    void Awake() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    void BreakRandomJoint();
    void ResetJoints();
};

}  // namespace starlock
