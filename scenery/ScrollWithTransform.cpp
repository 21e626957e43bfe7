/*
 * Turns the followed object's motion between frames into scrolling.
 */
#include "scenery/ScrollWithTransform.hpp"

#include "engine/ParallaxScroller.hpp"

namespace starlock {

using namespace engine;

void ScrollWithTransform::Start() {
    if (!myTransform) myTransform = transform();
}

void ScrollWithTransform::Update() {
    Transform* t = myTransform.Get();
    if (!t) return;
    const Vector3 p = t->position();
    scrollVector = p - oldPosition;
    if (ParallaxScroller* scroller = ParallaxScroller::Instance())
        scroller->Scroll(scrollVector.x, scrollVector.y);
    // Stored even without a scroller, so one that appears later gets no built-up jump.
    oldPosition = p;
}

}  // namespace starlock
