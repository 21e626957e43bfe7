#include "engine/Physics2D.hpp"

namespace engine {
void RegisterPhysicsTypes(Registry&) {}
void AddPhysicsModule(Engine&) {}
}  // namespace engine
