#pragma once
/// Tweens: moves, turns, scales and plain values over time with easing, loops and sequences.

namespace engine {
class Engine;
class Registry;

/// Registers the tween and animator component types.
void RegisterTweenTypes(Registry& registry);
/// Adds the tween and animator module (runs after Update, before timed sequences).
void AddTweenModule(Engine& engine);
}  // namespace engine
