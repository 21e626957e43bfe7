#pragma once
/// Every component type of the game, folder by folder, for the scene loader.

namespace engine {
class Registry;
}

namespace starlock {
void RegisterGameTypes(engine::Registry& registry);

/// Puts every piece of state that outlives a scene back to how a fresh run starts (the event
/// table, the level attempt, the score, the input, the services' stand-ins, ...): runs every
/// reset the engine's and the game's registration lists name. Tests call it before each case.
void ResetSharedState();
}  // namespace starlock
