/*
 * Makes the UI available to an engine in two steps. RegisterUiTypes enters the component types in
 * a registry by name and supplies a loader for AnimationClip unless one is already set.
 * AddUiModule installs the module that lays out, drives and draws them.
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
    registry.Register<RectTransform>("RectTransform");
    registry.Register<Canvas>("Canvas");
    registry.Register<CanvasGroup>("CanvasGroup");
    registry.RegisterBase<Graphic>("Graphic");
    registry.RegisterBase<Selectable>("Selectable");
    registry.RegisterBase<LayoutGroup>("LayoutGroup");
    registry.Register<Image>("Image");
    registry.Register<Text>("Text");
    registry.Register<Button>("Button");
    registry.Register<Toggle>("Toggle");
    registry.Register<Slider>("Slider");
    registry.Register<ScrollRect>("ScrollRect");
    registry.Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    registry.Register<VerticalLayoutGroup>("VerticalLayoutGroup");
    registry.Register<EventSystem>("EventSystem");
    registry.Register<Animation>("Animation");
    registry.Register<VirtualJoystick>("VirtualJoystick");
    // Clip files are read when a scene names them, so the loader must exist before any scene.
    if (!Assets::HasLoader<AnimationClip>())
        Assets::SetLoader<AnimationClip>(
            [](const std::string& path) { return AnimationClip::LoadFile(path); });
}

// The module must be in place for components to enlist as they are enabled; its constructor picks
// up those already active in the current world.
void AddUiModule(Engine& engine) {
    // A second module would add its own draw source and draw the whole UI twice, so repeated calls
    // do nothing.
    if (!engine.GetModule<ui::UiModule>()) engine.AddModule<ui::UiModule>();
}

}  // namespace engine
