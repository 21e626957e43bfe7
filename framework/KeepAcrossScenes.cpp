/*
 * Marks its scene object to survive scene loads when it awakes.
 */
#include "framework/KeepAcrossScenes.hpp"

#include "engine/Objects.hpp"

namespace starlock {

void KeepAcrossScenes::Awake() {
    engine::DontDestroyOnLoad(gameObject());
}

}  // namespace starlock
