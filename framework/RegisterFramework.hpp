#pragma once

namespace engine {
class Registry;
}

namespace starlock {
/// Every component type of framework/, one line each.
void RegisterFramework(engine::Registry& registry);
}  // namespace starlock
