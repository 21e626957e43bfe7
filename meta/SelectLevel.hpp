#pragma once
/// One button of the level grid: its number, a lock while the level is out of reach, its best
/// stars, and a "coming soon" look for a level whose scene is not built yet.

#include <vector>

#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"
#include "engine/GameObject.hpp"
#include "engine/Text.hpp"

namespace starlock {

class SelectLevel final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<SelectLevel>& f) {
        f("lockObj", &SelectLevel::lockObj).Doc("the lock image, shown while the level is closed");
        f("activeObj", &SelectLevel::activeObj)
            .Doc("the open-level look, shown exactly when the lock is hidden");
        f("comingSoonObj", &SelectLevel::comingSoonObj)
            .Doc("shown (with the lock) while the level's scene is not in the build list");
        f("lvText", &SelectLevel::lvText).Doc("the level number");
        f("stars", &SelectLevel::stars).Doc("the three star images, left to right");
        f("level", &SelectLevel::level).Unit("none").Range(1, 1000).Doc("this button's level number");
        f("bestTimeText", &SelectLevel::bestTimeText).Doc("the level's best time under its tile (may be null)");
        f.Method("OnClick", &SelectLevel::OnClick);
    }

    /// The lock image, shown while the level is closed.
    engine::Ref<engine::GameObject> lockObj;
    /// The open-level look, shown exactly when the lock is hidden.
    engine::Ref<engine::GameObject> activeObj;
    /// Shown (with the lock) while the level's scene is not in the build list.
    engine::Ref<engine::GameObject> comingSoonObj;
    /// The level number.
    engine::Ref<engine::Text> lvText;
    /// The three star images, left to right.
    std::vector<engine::Ref<engine::GameObject>> stars;
    /// This button's level number (from 1).
    int level = 0;
    /// Shows the level's best time, "0:14.32" (empty while it has none; may be null).
    engine::Ref<engine::Text> bestTimeText;

    /// Sets `level` and writes it into lvText.
    void Init(int levelIndex);
    /// The level can be started: reached (level <= completed + 1) and built.
    bool IsOpen() const;
    /// Starts the level when it is open; a closed level says which level opens it (or that it is
    /// coming soon) in a toast.
    void OnClick();

    /// Shows the lock, the open look, the stars and the best time as the grid is first shown.
    void Awake() override;
};

}  // namespace starlock
