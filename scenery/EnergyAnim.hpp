#pragma once
/// A decoration's energy animation: its look is all in its sprites and animator; the behaviour
/// itself does nothing.

#include "engine/Behaviour.hpp"

namespace starlock {

/// Scenes may hold it; it has no settings and does nothing.
class EnergyAnim final : public engine::Behaviour {};

}  // namespace starlock
