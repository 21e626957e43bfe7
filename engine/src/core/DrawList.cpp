/*
 * Sorts commands by layer, then order; the stable sort leaves ties in their existing sequence.
 */
#include "engine/DrawList.hpp"

#include <algorithm>

namespace engine {

void DrawList::Sort() {
    std::stable_sort(_commands.begin(), _commands.end(), [](const DrawCommand& a, const DrawCommand& b) {
        return a.layer != b.layer ? a.layer < b.layer : a.order < b.order;
    });
}

}  // namespace engine
