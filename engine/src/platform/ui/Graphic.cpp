/*
 * Looks up the RectTransform on the graphic's own object, afresh on each call.
 */
#include "engine/Graphic.hpp"

#include "engine/GameObject.hpp"
#include "engine/RectTransform.hpp"

namespace engine {

RectTransform* Graphic::rectTransform() const {
    return GetComponent<RectTransform>();
}

}  // namespace engine
