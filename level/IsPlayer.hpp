#pragma once
/// "Is this the player": the question every hazard, checkpoint and pickup asks of what touched it.

#include "engine/GameObject.hpp"

namespace starlock {

/// The player character's object is both named and tagged "Player" (the player template makes
/// it so). Null is not the player.
inline bool IsPlayer(const engine::GameObject* go) {
    return go && go->name == "Player" && go->CompareTag("Player");
}

}  // namespace starlock
