/*
 * Makes the UI usable by an engine: one function registers the component types and the animation
 * clip loader, the other installs the module that lays out, drives and draws them. Registration
 * has to come before any scene that names clips is loaded. A clip loader already set is kept.
 */
#include "engine/UI.hpp"

#include "engine/Animation.hpp"
#include "engine/AnimationClip.hpp"
#include "engine/Asset.hpp"
#include "engine/Button.hpp"
#include "engine/Canvas.hpp"
#include "engine/CanvasGroup.hpp"
#include "engine/Engine.hpp"
#include "engine/EventSystem.hpp"
#include "engine/HorizontalLayoutGroup.hpp"
#include "engine/Image.hpp"
#include "engine/RectTransform.hpp"
#include "engine/Registry.hpp"
#include "engine/ScrollRect.hpp"
#include "engine/Slider.hpp"
#include "engine/Text.hpp"
#include "engine/Toggle.hpp"
#include "engine/VerticalLayoutGroup.hpp"
#include "engine/VirtualJoystick.hpp"
#include "platform/ui/UiModule.hpp"

namespace engine {

void RegisterUiTypes(Registry& registry) {
    registry.Register<RectTransform>();
    registry.Register<Canvas>();
    registry.Register<CanvasGroup>();
    // The shared bases go in as bases, ahead of the concrete graphics, controls and layout groups
    // below.
    registry.RegisterBase<Graphic>();
    registry.RegisterBase<Selectable>();
    registry.RegisterBase<LayoutGroup>();
    registry.Register<Image>();
    registry.Register<Text>();
    registry.Register<Button>();
    registry.Register<Toggle>();
    registry.Register<Slider>();
    registry.Register<ScrollRect>();
    registry.Register<HorizontalLayoutGroup>();
    registry.Register<VerticalLayoutGroup>();
    registry.Register<EventSystem>();
    registry.Register<Animation>();
    registry.Register<VirtualJoystick>();
    // Clip files are read when a scene names them, so the loader must exist before any scene.
    if (!Assets::HasLoader<AnimationClip>())
        Assets::SetLoader<AnimationClip>(
            [](const std::string& path) { return AnimationClip::LoadFile(path); });
}

// Can be called after components were enabled, since the module's constructor enlists those
// already in the current world.
void AddUiModule(Engine& engine) {
    // A second module would add a second draw source and draw the UI twice, so an installed one is
    // left alone.
    if (!engine.GetModule<ui::UiModule>()) engine.AddModule<ui::UiModule>();
}

}  // namespace engine
