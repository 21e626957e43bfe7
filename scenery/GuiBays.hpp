#pragma once
/// A marker for the on-screen bays of a scene's interface: it carries no behaviour of its own.

#include "engine/Behaviour.hpp"

namespace starlock {

/// Scenes may hold it; it has no settings and does nothing.
class GuiBays final : public engine::Behaviour {};

}  // namespace starlock
