#include "engine/UI.hpp"

namespace engine {
void RegisterUiTypes(Registry&) {}
void AddUiModule(Engine&) {}
}  // namespace engine
