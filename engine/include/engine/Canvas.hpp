#pragma once
/// The root of a user-interface tree.

#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"

namespace engine {

/// A screen-space overlay at the reference resolution (1920x1080), drawn over the world on the
/// UI layer. Root canvases draw in order of sortingOrder (then hierarchy order); a nested canvas
/// draws with its parent unless overrideSorting is set. Pointer events go to the topmost
/// canvas first.
class Canvas final : public Behaviour {
public:
    static void Describe(Fields<Canvas>& f) {
        f("sortingOrder", &Canvas::sortingOrder)
            .Unit("none")
            .Doc("draw order: higher draws later (on top) and is hit first");
        f("overrideSorting", &Canvas::overrideSorting)
            .Doc("for nested canvases: sort by this canvas's own sortingOrder");
    }

    /// Higher draws later (on top) and is hit first.
    int sortingOrder = 0;
    /// For nested canvases: sort by this canvas's own sortingOrder instead of the parent's.
    bool overrideSorting = false;

    /// True when no ancestor carries a Canvas.
    bool isRootCanvas() const;
};

}  // namespace engine
