/*
 * Scales the scroll by frame time, so its rate per second holds at any frame rate.
 */
#include "scenery/ConstantScroll.hpp"

#include "engine/ParallaxScroller.hpp"
#include "engine/Time.hpp"

namespace starlock {

using namespace engine;

void ConstantScroll::Update() {
    if (ParallaxScroller* scroller = ParallaxScroller::Instance())
        scroller->Scroll(scrollVector * Time::deltaTime);
}

}  // namespace starlock
