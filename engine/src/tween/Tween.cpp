#include "engine/Tween.hpp"

namespace engine {
void RegisterTweenTypes(Registry&) {}
void AddTweenModule(Engine&) {}
}  // namespace engine
