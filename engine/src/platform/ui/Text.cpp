/*
 * Starts each new text with the default font's path.
 */
#include "engine/Text.hpp"

namespace engine {

Text::Text() {
    font.path = kDefaultFont;
}

}  // namespace engine
