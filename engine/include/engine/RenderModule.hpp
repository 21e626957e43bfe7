#pragma once
/// World drawing: the module that turns renderers into draw commands, the debug view (F3) and
/// the asset loaders for sprites, materials and fonts.
///
/// The module adds two draw sources: the world (layer 0: camera background, then every enabled
/// renderer) and the debug view (layer 200). They run only when a frame is actually drawn: every
/// frame in the window, and only for a screenshot in headless runs.

#include <string>

#include "engine/Engine.hpp"

namespace engine {

class Registry;

class RenderModule final : public EngineModule {
public:
    RenderModule();
    ~RenderModule() override;

    /// The module of the current engine, or null.
    static RenderModule* Current();

    /// Shows physics shapes, contacts, object names and the frame time over the scene.
    bool debugView = false;
    /// Real seconds the last frame took (the window sets it; shown in the debug view).
    float frameSeconds = 0;

    /// Installs the Sprite, Material and Font loaders (once; later calls do nothing).
    static void InstallLoaders();
    /// The font used when a text command names none or its file is unusable.
    static const char* kDefaultFont;

private:
    int _worldSource = 0;
    int _debugSource = 0;
};

/// Registers SpriteRenderer, LineRenderer, Camera, ParticleSystem and WaterSurface, and
/// installs the loaders.
void RegisterRenderTypes(Registry& registry);
/// Adds the render module to an engine.
RenderModule* AddRenderModule(Engine& engine);

}  // namespace engine
