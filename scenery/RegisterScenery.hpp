#pragma once

namespace engine {
class Registry;
}

namespace starlock {
/// Every component type of scenery/, one line each.
void RegisterScenery(engine::Registry& registry);
}  // namespace starlock
