#pragma once
/// Every component type of the game, folder by folder, for the scene loader.

namespace engine {
class Registry;
}

namespace starlock {
void RegisterGameTypes(engine::Registry& registry);

/// Puts every piece of state that outlives a scene back to how a fresh run starts: the event
/// table, the level attempt, the level score and coins, the sound mix window, the page hook, the UI animation
/// count, the audio listener, the service facade's flags and hooks, remote configuration, opened addresses,
/// analytics, the lives store's run state and the input. Tests call it before each case.
void ResetSharedState();
}  // namespace starlock
