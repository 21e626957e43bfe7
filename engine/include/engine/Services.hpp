#pragma once
/// The platform's service stand-ins (lives store, analytics sink, wall clock).

namespace engine {
class Registry;

/// Registers the service component types (LivesStore).
void RegisterServiceSdkTypes(Registry& registry);
}  // namespace engine
