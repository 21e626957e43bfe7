#pragma once
/// Draws this object's canvas only while one of `pages` is the page shown: the level's score and
/// door count belong to play, not behind the pause, revive, game-over and results pages.

#include <string>
#include <vector>

#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"

namespace starlock {

class ShowOnPages final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<ShowOnPages>& f) {
        f("pages", &ShowOnPages::pages).Doc("names of the pages the canvas shows on");
    }

    /// Names of the pages the canvas shows on.
    std::vector<std::string> pages{"GamePage"};

    /// The canvas is drawn now.
    bool IsShown() const;

    void Start() override { Refresh(); }
    void LateUpdate() override { Refresh(); }

private:
    void Refresh();
};

}  // namespace starlock
