#pragma once
/// The level's setup values: its time, its star count and its start point.

#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"
#include "engine/GameObject.hpp"
#include "level/CameraBounds.hpp"

namespace starlock {

/// One per level scene. When enabled it hides the stars collected before a revive, puts the
/// player at the last checkpoint (or at the start point on a fresh attempt) and moves the side
/// walls onto the camera's boundaries.
class SetupLevel final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<SetupLevel>& f) {
        f("leftLimiter", &SetupLevel::leftLimiter).Doc("invisible left wall of the level");
        f("rightLimiter", &SetupLevel::rightLimiter).Doc("invisible right wall of the level");
        f("boundCamera", &SetupLevel::boundCamera).Doc("the camera's left and right boundary values");
        f("starPos", &SetupLevel::starPos).Doc("the level's start point");
        f("timeLevel", &SetupLevel::timeLevel).Unit("s").Range(0, 3600).Doc("time allowed for the level");
        f("starInScenesCount", &SetupLevel::starInScenesCount)
            .Unit("count")
            .Range(0, 100)
            .Doc("star pickups in the level");
        f.Method("CreateStarID", &SetupLevel::CreateStarID);
        f.Method("ActiveStar", &SetupLevel::ActiveStar);
    }

    /// Invisible left wall of the level.
    engine::Ref<engine::GameObject> leftLimiter;
    /// Invisible right wall of the level.
    engine::Ref<engine::GameObject> rightLimiter;
    /// The camera's left and right boundary values.
    engine::Ref<CameraBounds> boundCamera;
    /// The level's start point.
    engine::Ref<engine::GameObject> starPos;
    /// Seconds allowed for the level.
    float timeLevel = 120;
    /// Number of star pickups in the level.
    int starInScenesCount = 0;

    /// Seconds allowed for the level.
    float GetTimeLevel() const { return timeLevel; }
    /// Number of star pickups in the level.
    int GetStarInScene() const { return starInScenesCount; }
    /// Stars needed to open the exit: four fifths of the stars, rounded down.
    int GetStarRequire() const { return static_cast<int>(static_cast<float>(starInScenesCount) * 0.8f); }
    /// The stars the exit door asks for in the running level: the SetupLevel's GetStarRequire(),
    /// or 0 in a scene without one. The level controller and the door both ask here.
    static int RequiredStars();

    /// Deactivates every star pickup (CoinPickup) whose CoinID is in LevelManager::activeStar.
    void ActiveStar();
    /// Authoring step: numbers the star pickups 0, 1, 2, ... in hierarchy order and sets
    /// starInScenesCount to their number.
    void CreateStarID();

    /// Hides collected stars, places the player, moves the side walls.
    void OnEnable() override;
};

}  // namespace starlock
