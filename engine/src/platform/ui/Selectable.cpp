/*
 * Decides whether a control may respond and which tint it shows; slider, toggle and pointer code
 * ask IsInteractable before acting.
 */
#include "engine/Selectable.hpp"

#include "engine/CanvasGroup.hpp"
#include "engine/GameObject.hpp"
#include "engine/RectTransform.hpp"

namespace engine {

bool Selectable::IsInteractable() const {
    if (!interactable || !isActiveAndEnabled()) return false;
    for (Transform* t = transform(); t; t = t->parent()) {
        bool stop = false;
        for (CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            if (!g->interactable) return false;
            // Other groups on this same object are still checked; only the ancestors are skipped.
            if (g->ignoreParentGroups) stop = true;
        }
        if (stop) break;
    }
    return true;
}

Color Selectable::CurrentTint() const {
    // Tested before the press, so a blocked control looks disabled even while held.
    if (!IsInteractable()) return disabledColor;
    if (_pressed) return pressedColor;
    return normalColor;
}

RectTransform* Selectable::rectTransform() const {
    return GetComponent<RectTransform>();
}

}  // namespace engine
