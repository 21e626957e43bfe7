#pragma once

namespace engine {
class Registry;
}

namespace starlock {
/// Every component type of services/, one line each.
void RegisterServices(engine::Registry& registry);
}  // namespace starlock
