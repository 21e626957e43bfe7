#pragma once

#include <functional>
#include <vector>

#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"
#include "engine/Object.hpp"
#include "engine/Transform.hpp"

namespace starlock {

/// A path of points for the level editor (drawn as lines in the debug view when there are at
/// least two). GetPathEnumerator() walks it back and forth forever: 0, 1, ..., n-1, n-2, ..., 1,
/// 0, 1, ...; one point forever; nothing at all for an empty path. No game behaviour uses it.
class MvPlatformVisiblePoints final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<MvPlatformVisiblePoints>& f) {
        f("Points", &MvPlatformVisiblePoints::Points).Doc("the points of the path, in order");
    }

    std::vector<engine::Ref<engine::Transform>> Points;

    /// The endless walk: each call gives the next point, or null once the path is empty.
    std::function<engine::Transform*()> GetPathEnumerator() const;
};

}  // namespace starlock
