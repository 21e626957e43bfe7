#pragma once
/// A checkpoint whose flag rises when the player reaches it.

#include <string>

#include "engine/Behaviour.hpp"
#include "engine/Collider2D.hpp"
#include "engine/Fields.hpp"
#include "engine/GameObject.hpp"
#include "engine/Math.hpp"

namespace starlock {

/// When the object named "Player" enters its trigger zone: plays "checkPoint" unless it is
/// already the current checkpoint, makes it the respawn point (LevelManager::currentPos), logs
/// "Activated Checkpoint" with the position, and raises `flag` to `target`'s height over 1 s.
class CheckPoint final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<CheckPoint>& f) {
        f("flag", &CheckPoint::flag).Doc("the flag that rises");
        f("target", &CheckPoint::target).Doc("marks the height the flag rises to");
    }

    /// The flag that rises.
    engine::Ref<engine::GameObject> flag;
    /// The height the flag rises to.
    engine::Ref<engine::GameObject> target;

    /// The shared steps of every checkpoint: sound, respawn point and log line.
    static void Activate(const engine::Transform* checkpoint);
    /// A position as the log writes it: "(x.xx, y.yy, z.zz)".
    static std::string FormatPosition(engine::Vector3 p);

    void OnTriggerEnter2D(engine::Collider2D* other) override;
};

}  // namespace starlock
