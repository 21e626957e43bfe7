#include "meta/PressGuard.hpp"

#include "engine/Input.hpp"
#include "engine/Time.hpp"

namespace starlock {

using namespace engine;

bool PressGuard::IsGuarding() const {
    return Time::realtimeSinceStartup < _until;
}

void PressGuard::SwallowPresses() {
    // A press on the screen; a script's click on a named object is not the player's pointer.
    Input::TakePointerActions([](const PointerAction& a) {
        return a.kind == PointerAction::Kind::Down ||
               (a.kind == PointerAction::Kind::Click && a.uiPath.empty());
    });
}

void PressGuard::OnEnable() {
    _until = Time::realtimeSinceStartup + seconds;
    // The page may come up in the middle of the frame that carries the press.
    if (seconds > 0) SwallowPresses();
}

void PressGuard::Update() {
    if (IsGuarding()) SwallowPresses();
}

}  // namespace starlock
