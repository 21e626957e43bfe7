#pragma once

namespace engine {
class Registry;
}

namespace starlock {
/// Every component type of hazards/, one line each.
void RegisterHazards(engine::Registry& registry);
}  // namespace starlock
