#pragma once
/// The touch menus' copy of InputSelectVertical: the same focus rule under its own name.

#include "level/InputSelectVertical.hpp"

namespace starlock {

/// Gives a touch menu keyboard or gamepad focus on the first up or down input after it opens.
class InputSelectVertical_Mobile final : public InputSelectVertical {};

}  // namespace starlock
