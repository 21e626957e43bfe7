#include "meta/SelectOnShow.hpp"

#include "engine/EventSystem.hpp"
#include "engine/Selectable.hpp"
#include "meta/AndroidBackButton.hpp"
#include "meta/SelectLevel.hpp"

namespace starlock {

namespace {
// Calls `visit` with every T on `go` and below it, in the order GetComponentsInChildren lists
// them, without building the list (a page shown in play allocates nothing); stops when `visit`
// returns true.
template <class T, class Visit>
bool VisitInChildren(const engine::GameObject* go, bool includeInactive, Visit& visit) {
    if (!includeInactive && !go->activeInHierarchy()) return false;
    for (T* t : go->ComponentsOf<T>())
        if (visit(t)) return true;
    for (engine::Transform* child : go->transform()->children())
        if (VisitInChildren<T>(child->gameObject(), includeInactive, visit)) return true;
    return false;
}
}  // namespace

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
        auto first = [&chosen](engine::Selectable* s) {
            if (s->interactable && s->navigable) chosen = s->gameObject();
            return chosen != nullptr;
        };
        VisitInChildren<engine::Selectable>(gameObject(), false, first);
    }
    if (preferNextLevel) {
        SelectLevel* best = nullptr;
        auto open = [&best](SelectLevel* button) {
            if (button->IsOpen() && (!best || button->level > best->level)) best = button;
            return false;
        };
        VisitInChildren<SelectLevel>(gameObject(), true, open);
        if (best) chosen = best->gameObject();
    }
    if (chosen) engine::EventSystem::SetSelectedGameObject(chosen);
}

}  // namespace starlock
