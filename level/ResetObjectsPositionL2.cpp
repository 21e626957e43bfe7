/*
 * Start() has to run before ResetPosition(), which otherwise uses whatever Object1Position already
 * holds; without Object1 both do nothing.
 */
#include "level/ResetObjectsPositionL2.hpp"

namespace starlock {

void ResetObjectsPositionL2::Start() {
    if (Object1) Object1Position = Object1->position();
}

void ResetObjectsPositionL2::ResetPosition() {
    if (Object1) Object1->SetPosition({Object1Position.x, Object1Position.y, 0});
}

}  // namespace starlock
