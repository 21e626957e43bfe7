#pragma once

namespace engine {
class Registry;
}

namespace starlock {
/// Every component type of mechanisms/, one line each.
void RegisterMechanisms(engine::Registry& registry);
}  // namespace starlock
