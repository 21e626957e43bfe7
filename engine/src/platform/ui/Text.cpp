#include "engine/Text.hpp"

namespace engine {

Text::Text() {
    font.path = kDefaultFont;
    // Room for a label's usual texts (a count, a clock, a button's word), made with the scene, so
    // that a page showing its texts for the first time in play allocates nothing.
    text.reserve(64);
}

}  // namespace engine
