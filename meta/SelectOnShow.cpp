#include "meta/SelectOnShow.hpp"

#include "engine/EventSystem.hpp"
#include "engine/Selectable.hpp"
#include "meta/AndroidBackButton.hpp"
#include "meta/SelectLevel.hpp"

namespace starlock {

void SelectOnShow::OnEnable() {
    if (returnFocus && engine::EventSystem::current()) {
        engine::GameObject* last = _lastFocused.Get();
        auto* s = last ? last->GetComponent<engine::Selectable>() : nullptr;
        if (s && last->activeInHierarchy() && s->IsInteractable() && s->navigable &&
            !last->GetComponent<AndroidBackButton>()) {
            engine::EventSystem::SetSelectedGameObject(last);
            return;
        }
    }
    Select();
}

void SelectOnShow::Update() {
    if (!returnFocus) return;
    engine::GameObject* focused = engine::EventSystem::selectedGameObject();
    if (focused && focused->transform()->IsChildOf(transform())) _lastFocused = focused;
}

void SelectOnShow::Select() {
    if (!engine::EventSystem::current()) return;
    engine::GameObject* chosen = target.Get();
    if (!chosen) {
        // No target: the first control below this object that keyboard focus may take.
        for (engine::Selectable* s : gameObject()->GetComponentsInChildren<engine::Selectable>())
            if (s->interactable && s->navigable) {
                chosen = s->gameObject();
                break;
            }
    }
    if (preferNextLevel) {
        SelectLevel* best = nullptr;
        for (SelectLevel* button : gameObject()->GetComponentsInChildren<SelectLevel>(true))
            if (button->IsOpen() && (!best || button->level > best->level)) best = button;
        if (best) chosen = best->gameObject();
    }
    if (chosen) engine::EventSystem::SetSelectedGameObject(chosen);
}

}  // namespace starlock
