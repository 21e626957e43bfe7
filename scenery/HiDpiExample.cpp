/*
 * Chooses one of two templates by screen density and places a copy of it when the object wakes.
 */
#include "scenery/HiDpiExample.hpp"

#include "engine/GameObject.hpp"
#include "engine/Objects.hpp"
#include "engine/SceneLoader.hpp"
#include "engine/Screen.hpp"
#include "engine/Transform.hpp"

namespace starlock {

using namespace engine;

namespace {
// The game runs outside any editor.
constexpr bool kInEditor = false;
}  // namespace

std::string HiDpiExample::Pick(float dpi) const {
    const float density = dpi > 0 ? dpi : fallbackDpi;
    // With kInEditor false, density alone decides: a reported 0 becomes 160, below the threshold
    // of 200, so the low variant is picked.
    if (((kInEditor && forceEditorHiDpi) || density >= dpiThreshold) && !highDpiVariant.empty())
        return highDpiVariant;
    return lowDpiVariant;
}

void HiDpiExample::Awake() {
    const std::string path = Pick(Screen::dpi());
    if (path.empty()) return;
    auto prefab = Prefab::Load(path);
    if (!prefab) return;
    Instantiate(*prefab, transform()->position(), transform()->rotation());
}

}  // namespace starlock
