#pragma once
/// Fading and disabling a whole branch of the user interface.

#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"

namespace engine {

/// Alpha, interactability and raycast blocking for this object and everything under it. Nested
/// groups multiply their alpha and combine their flags, unless ignoreParentGroups is set.
class CanvasGroup final : public Behaviour {
public:
    static void Describe(Fields<CanvasGroup>& f) {
        f("alpha", &CanvasGroup::alpha)
            .Unit("fraction")
            .Range(0, 1)
            .Doc("multiplies the alpha of every graphic below");
        f("interactable", &CanvasGroup::interactable)
            .Doc("off makes every control below ignore pointer and keyboard input");
        f("blocksRaycasts", &CanvasGroup::blocksRaycasts)
            .Doc("off lets pointer events pass through every graphic below");
        f("ignoreParentGroups", &CanvasGroup::ignoreParentGroups)
            .Doc("start a new chain here instead of combining with groups further up");
    }

    /// 0..1, multiplies the alpha of every graphic below.
    float alpha = 1;
    /// False makes every control below ignore pointer and keyboard input.
    bool interactable = true;
    /// False lets pointer events pass through every graphic below.
    bool blocksRaycasts = true;
    /// Start a new chain here instead of combining with groups further up.
    bool ignoreParentGroups = false;
};

}  // namespace engine
