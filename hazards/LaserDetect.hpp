#pragma once

#include <vector>

#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"
#include "engine/Object.hpp"
#include "engine/Physics2D.hpp"
#include "engine/SpriteLaser.hpp"

namespace starlock {

/// On the player: switches on every sprite laser of the level when it starts and hears their
/// hit reports. A report of a beam on the player's own object takes `damageToGive` hearts and
/// starts the knock-back, always towards the right (knockFromRight false). Once the player is
/// dead, the next report switches every laser off and stops listening for this load of the
/// level.
///
/// The player template carries it switched off; a level with lasers turns it on
/// (`"LaserDetect": {"enabled": true}` in the player's overrides).
class LaserDetect final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<LaserDetect>& f) {
        f("damageToGive", &LaserDetect::damageToGive)
            .Unit("hearts")
            .Range(0, 100)
            .Doc("hearts a laser takes per report");
        f("allLasersInScene", &LaserDetect::allLasersInScene)
            .State()
            .Doc("the level's lasers, found before the first frame");
    }

    /// Hearts a laser takes per report.
    int damageToGive = 1;
    /// The level's lasers, found before the first frame.
    std::vector<engine::Ref<engine::SpriteLaser>> allLasersInScene;

    /// A laser's hit report.
    void LaserOnOnLaserHitTriggered(const engine::RaycastHit2D& hitInfo);

    void Start() override;
    void OnDestroy() override;

private:
    /// Unsubscribes from every laser still alive, and switches them off with `darken`.
    void LetGo(bool darken);
    std::vector<int> _listenerIds;  // one per laser of allLasersInScene
};

}  // namespace starlock
