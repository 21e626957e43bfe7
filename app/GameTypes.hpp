#pragma once
/// Every component type of the game, folder by folder, for the scene loader.

namespace engine {
class Registry;
}

namespace starlock {
void RegisterGameTypes(engine::Registry& registry);
}
