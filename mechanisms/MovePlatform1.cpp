/*
 * Places a platform, then lets a coroutine wait and build one looping tween sequence that does the
 * moving. The sequence is kept in _cycle so that disabling can kill it.
 */
#include "mechanisms/MovePlatform1.hpp"

#include "engine/Tween.hpp"

namespace starlock {

void MovePlatform1::Start() {
    if (!platform || !StartPoint || !EndPoint) return;
    platform->SetPosition(StartPoint->position());
    StartCoroutine(Run(), "MovePlatform1");
}

void MovePlatform1::OnDisable() {
    _cycle.Kill();
}

engine::Coroutine MovePlatform1::Run() {
    co_await engine::WaitForSecondsRealtime{delayStart};
    // Tested again because the objects may have gone during the wait.
    if (!platform || !StartPoint || !EndPoint) co_return;
    engine::Sequence s = engine::Tween::NewSequence();
    s.AppendInterval(downWaitingDelay);
    s.Append(engine::Tween::Move(platform, EndPoint->position(), timeMove).SetEase(engine::Ease::InExpo));
    s.AppendInterval(topWaitingDelay);
    s.Append(engine::Tween::Move(platform, StartPoint->position(), timeMove).SetEase(engine::Ease::Linear));
    // Each cycle ends at StartPoint, where the next begins.
    s.SetLoops(-1, engine::LoopType::Restart);
    s.SetTarget(gameObject());
    _cycle = s;
}

}  // namespace starlock
