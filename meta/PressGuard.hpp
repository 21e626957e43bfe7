#pragma once
/// A page that appears on its own (the revive offer, game over, the results) ignores mouse and
/// touch presses for a moment, so that a click meant for the page before it (a late click on
/// REVIVE as the countdown runs out) never presses the control that has just come up under the
/// pointer.

#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"

namespace starlock {

class PressGuard final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<PressGuard>& f) {
        f("seconds", &PressGuard::seconds)
            .Unit("s")
            .Range(0, 5)
            .Doc("real time after the page appears during which presses are ignored");
    }

    /// Seconds of real time after the page appears during which presses are ignored.
    float seconds = 0.4f;

    /// Presses are being ignored now.
    bool IsGuarding() const;

    void OnEnable() override;
    void Update() override;

private:
    /// Takes this frame's presses away from the user interface.
    static void SwallowPresses();
    double _until = 0;
};

}  // namespace starlock
