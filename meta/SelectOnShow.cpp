#include "meta/SelectOnShow.hpp"

#include "engine/EventSystem.hpp"
#include "meta/SelectLevel.hpp"

namespace starlock {

void SelectOnShow::OnEnable() {
    if (!engine::EventSystem::current()) return;
    engine::GameObject* chosen = target.Get();
    if (preferNextLevel) {
        SelectLevel* best = nullptr;
        for (SelectLevel* button : gameObject()->GetComponentsInChildren<SelectLevel>(true))
            if (button->IsOpen() && (!best || button->level > best->level)) best = button;
        if (best) chosen = best->gameObject();
    }
    if (chosen) engine::EventSystem::SetSelectedGameObject(chosen);
}

}  // namespace starlock
