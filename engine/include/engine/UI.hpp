#pragma once
/// The user interface: canvases, rect layout, text, images, buttons and the event system.

namespace engine {
class Engine;
class Registry;

/// Registers every UI component type.
void RegisterUiTypes(Registry& registry);
/// Adds the UI module (event system, layout and UI drawing).
void AddUiModule(Engine& engine);
}  // namespace engine
