#pragma once

namespace engine {
class Registry;
}

namespace starlock {
/// Every component type of meta/, one line each.
void RegisterMeta(engine::Registry& registry);
}  // namespace starlock
