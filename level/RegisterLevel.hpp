#pragma once

namespace engine {
class Registry;
}

namespace starlock {
/// Every component type of level/, one line each.
void RegisterLevel(engine::Registry& registry);
}  // namespace starlock
