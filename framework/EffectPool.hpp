#pragma once
/// Effects a level shows again and again (a star's sparkle, the death puff), made ahead while the
/// level loads and then reused: Show wakes a resting copy where the effect is wanted, and a spent
/// effect goes back to rest (Rest) instead of being destroyed. Showing and spending effects in
/// play then allocates nothing.
///
/// A resting copy is an inactive root object of the scene that has never run (no Awake) until its
/// first Show; each Show runs its OnEnable again (a particle burst plays again), Awake and Start
/// run on the first Show only, as for a new object. Copies belong to their scene: loading another
/// scene destroys them, and the pool forgets them.

#include <string>

#include "engine/Math.hpp"

namespace engine {
class GameObject;
}

namespace starlock {

class EffectPool final {
public:
    EffectPool() = delete;

    /// Makes `count` new resting copies of the template at `path` (call it while the level loads).
    /// Logs an error, and makes nothing, when the template cannot be loaded.
    static void Warm(const std::string& path, int count);
    /// A copy of the template at `path`, placed and woken: a resting one when there is one,
    /// otherwise a new copy (which the pool then reuses). Null when the template cannot be
    /// loaded.
    static engine::GameObject* Show(const std::string& path, engine::Vector3 position,
                                    engine::Quaternion rotation);
    /// Puts a copy the pool made back to rest (deactivated, kept for the next Show). False, and
    /// nothing done, for an object the pool did not make or one already resting.
    static bool Rest(engine::GameObject* effect);
    /// Copies of `path` resting now (live ones).
    static int Resting(const std::string& path);
    /// Forgets every copy (they stay in their scene as they are).
    static void Reset();
};

}  // namespace starlock
