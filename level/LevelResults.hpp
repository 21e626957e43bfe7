#pragma once
/// What the level controller needs of its results page, without knowing the page: the page
/// (meta/VictoryPanel) is built on this and made ready while the level loads.

#include "engine/Behaviour.hpp"
#include "engine/GameObject.hpp"
#include "engine/Objects.hpp"

namespace starlock {

class LevelResults {
public:
    virtual ~LevelResults() = default;
    /// Readies what showing the results needs, so that winning makes nothing new.
    virtual void Prepare() = 0;

    /// The scene's results page, active or not (null when the scene has none).
    static LevelResults* Find() {
        LevelResults* found = nullptr;
        engine::detail::VisitObjects([&found](engine::GameObject* go) {
            for (engine::Behaviour* b : go->ComponentsOf<engine::Behaviour>())
                if ((found = dynamic_cast<LevelResults*>(b))) return true;
            return false;
        });
        return found;
    }

protected:
    LevelResults() = default;
    LevelResults(const LevelResults&) = default;
    LevelResults& operator=(const LevelResults&) = default;
};

}  // namespace starlock
