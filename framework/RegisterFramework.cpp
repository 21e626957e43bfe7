#include "framework/RegisterFramework.hpp"

#include "engine/Registry.hpp"
#include "framework/AudioManager.hpp"
#include "framework/Dialog.hpp"
#include "framework/UIManager.hpp"
#include "framework/UIPanel.hpp"

namespace starlock {

void RegisterFramework(engine::Registry& registry) {
    registry.Register<Dialog>("Dialog");
    registry.Register<UIPanel>("UIPanel");
    registry.Register<UIManager>("UIManager");
    registry.Register<AudioManager>("AudioManager");
}

}  // namespace starlock
