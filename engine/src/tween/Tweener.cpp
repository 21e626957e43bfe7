/*
 * Each call on a tween handle looks up the live state the handle names and then reads or changes
 * that state, so the handle itself holds no settings. When the lookup gives null, setters change
 * nothing and still return the handle, so a chain of calls runs on, while queries answer false or
 * zero.
 */
#include "engine/Tweener.hpp"

#include <algorithm>
#include <cmath>

#include "tween/TweenModule.hpp"

namespace engine {

Tweener& Tweener::SetEase(Ease ease) {
    if (TweenState* s = TweenModule::Resolve(*this)) s->ease = ease;
    return *this;
}

// The delay is part of the timeline, so it is fixed once start values are read. Negative, infinite
// and NaN values all become 0.
Tweener& Tweener::SetDelay(float seconds) {
    if (TweenState* s = TweenModule::Resolve(*this))
        if (!s->started) s->delay = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f;
    return *this;
}

Tweener& Tweener::SetLoops(int count, LoopType type) {
    // Outside a sequence any negative count is stored as -1; inside one, -1 becomes 1. A count of
    // 0 also becomes 1.
    if (TweenState* s = TweenModule::Resolve(*this)) {
        // A tween inside a sequence must end, so "forever" is refused there.
        s->loops = count < 0 && !s->inSequence ? -1 : std::max(1, count);
        s->loopType = type;
    }
    return *this;
}

Tweener& Tweener::SetUpdate(bool realTime) {
    if (TweenState* s = TweenModule::Resolve(*this)) s->realTime = realTime;
    return *this;
}

Tweener& Tweener::SetRelative(bool relative) {
    if (TweenState* s = TweenModule::Resolve(*this))
        if (!s->started) s->relative = relative;
    return *this;
}

Tweener& Tweener::SetTarget(Object* target) {
    if (TweenState* s = TweenModule::Resolve(*this)) {
        // Kept apart from the reference, which alone could not tell "never had a target" from
        // "target since destroyed".
        s->hasTarget = target != nullptr;
        s->target = target;
    }
    return *this;
}

Tweener& Tweener::OnComplete(std::function<void()> callback) {
    if (TweenState* s = TweenModule::Resolve(*this)) s->onComplete = std::move(callback);
    return *this;
}

Tweener& Tweener::OnUpdate(std::function<void()> callback) {
    if (TweenState* s = TweenModule::Resolve(*this)) s->onUpdate = std::move(callback);
    return *this;
}

Tweener& Tweener::Pause() {
    if (TweenState* s = TweenModule::Resolve(*this)) s->paused = true;
    return *this;
}

Tweener& Tweener::Play() {
    if (TweenState* s = TweenModule::Resolve(*this)) s->paused = false;
    return *this;
}

void Tweener::Kill(bool complete) {
    // Passing false keeps a kill without a module from logging a warning.
    TweenModule* module = TweenModule::Current(false);
    TweenState* s = module ? module->Find(_slot, _id) : nullptr;
    if (s) module->Kill(*s, complete);
}

// A paused tween still counts as active; IsPlaying excludes it.
bool Tweener::IsActive() const {
    TweenState* s = TweenModule::Resolve(*this);
    return s && TweenModule::TargetAlive(*s);
}

bool Tweener::IsPlaying() const {
    TweenState* s = TweenModule::Resolve(*this);
    return s && !s->paused && TweenModule::TargetAlive(*s);
}

float Tweener::Duration() const {
    TweenState* s = TweenModule::Resolve(*this);
    return s ? static_cast<float>(s->RunLength()) : 0.0f;
}

float Tweener::Elapsed() const {
    TweenState* s = TweenModule::Resolve(*this);
    // Position includes the delay: with a delay of 0.5, position 0.3 gives 0 and position 2.0
    // gives 1.5.
    return s ? static_cast<float>(std::max(0.0, s->position - s->delay)) : 0.0f;
}

int Tweener::CompletedLoops() const {
    TweenState* s = TweenModule::Resolve(*this);
    return s ? s->completedLoops : 0;
}

}  // namespace engine
