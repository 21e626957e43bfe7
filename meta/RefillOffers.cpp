/*
 * Keeps the refill buttons' interactable state in step with the lives store, and hands the focus
 * on when the focused button is switched off.
 */
#include "meta/RefillOffers.hpp"

#include "engine/EventSystem.hpp"
#include "engine/Objects.hpp"

namespace starlock {

using namespace engine;

void RefillOffers::Refresh() {
    if (!livesManager) livesManager = FindObjectOfType<LivesStore>();
    LivesStore* lives = livesManager.Get();
    if (!lives) return;
    const bool open = !lives->HasMaxLives();
    GameObject* focused = EventSystem::selectedGameObject();
    for (const Ref<Selectable>& ref : offers) {
        Selectable* offer = ref.Get();
        // Offers already in the right state are skipped, so the focus moves only on the refresh
        // that switches an offer off.
        if (!offer || offer->interactable == open) continue;
        offer->interactable = open;
        if (!open && focused == offer->gameObject())
            if (GameObject* next = whenFull.Get()) EventSystem::SetSelectedGameObject(next);
    }
}

}  // namespace starlock
