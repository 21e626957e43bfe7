#pragma once
/// 2D physics on Box2D: the module that steps the world, and the queries game code runs.

namespace engine {
class Engine;
class Registry;

/// Registers Rigidbody2D, the colliders and the joints.
void RegisterPhysicsTypes(Registry& registry);
/// Adds the physics module to an engine (every engine that runs scenes with bodies needs it).
void AddPhysicsModule(Engine& engine);
}  // namespace engine
