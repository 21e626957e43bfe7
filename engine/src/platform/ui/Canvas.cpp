/*
 * Tells whether a canvas is outermost by searching all its ancestors for another Canvas.
 */
#include "engine/Canvas.hpp"

#include "engine/GameObject.hpp"

namespace engine {

bool Canvas::isRootCanvas() const {
    for (Transform* t = transform() ? transform()->parent() : nullptr; t; t = t->parent())
        if (t->gameObject()->GetComponent<Canvas>()) return false;
    return true;
}

}  // namespace engine
