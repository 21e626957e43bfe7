/*
 * Holds one DPI value; non-finite, zero or negative input is stored as 0.
 */
#include "engine/Screen.hpp"

#include <cmath>

namespace engine {
namespace {
float g_dpi = 0;
}  // namespace

float Screen::dpi() {
    return g_dpi;
}

void Screen::SetDpi(float value) {
    g_dpi = std::isfinite(value) && value > 0 ? value : 0;
}

}  // namespace engine
