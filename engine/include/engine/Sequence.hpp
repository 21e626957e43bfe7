#pragma once
/// A timeline of tweens, pauses and callbacks that plays as one tween.
///
///     Sequence s = Tween::NewSequence();
///     s.Append(Tween::Rotate(t, {0, 0, 0}, 0.5f)).Join(Tween::Move(t, door, 0.5f));  // 0 - 0.5 s
///     s.Append(Tween::Scale(t, 1.4f, 0.5f));                                        // 0.5 - 1.0 s
///     s.AppendInterval(0.3f);                                                       // 1.0 - 1.3 s
///     s.Append(Tween::Scale(t, 0.0f, 0.5f));                                        // 1.3 - 1.8 s
///     s.OnComplete([] { ... });                                                     // at 1.8 s
///
/// A tween put into a sequence stops running by itself: the sequence moves it along its own
/// timeline (its own delay, easing and loops still apply inside its slot). It must be freshly
/// made (not yet stepped) and may not loop forever. The total duration is exactly the end of
/// the last item. At each step the items are applied in order of their start time (then order
/// of adding), so an item that starts later wins on a shared target. Callbacks fire once per
/// run, when the timeline reaches their time, and not while a Yoyo run plays backwards.
/// Incremental loops behave as Restart on a sequence.

#include <functional>

#include "engine/Tweener.hpp"

namespace engine {

class Sequence final : public Tweener {
public:
    /// An inactive handle; make sequences with Tween::NewSequence().
    Sequence() = default;

    /// Puts `tween` at the end of the timeline.
    Sequence& Append(Tweener tween);
    /// Puts `tween` at the start of the timeline and moves everything else later by its length.
    Sequence& Prepend(Tweener tween);
    /// Puts `tween` at the start time of the item added last by Append, Prepend or Join.
    Sequence& Join(Tweener tween);
    /// Puts `tween` at `seconds` from the start of the timeline (the timeline grows if needed).
    Sequence& Insert(float seconds, Tweener tween);
    /// Adds a pause of `seconds` at the end.
    Sequence& AppendInterval(float seconds);
    /// Adds a pause of `seconds` at the start, moving everything later.
    Sequence& PrependInterval(float seconds);
    /// Calls `callback` when the timeline reaches its current end.
    Sequence& AppendCallback(std::function<void()> callback);
    /// Calls `callback` when the timeline reaches `seconds`.
    Sequence& InsertCallback(float seconds, std::function<void()> callback);

    // The Tweener setters, returning the sequence.
    Sequence& SetEase(Ease ease) { return Tweener::SetEase(ease), *this; }
    Sequence& SetDelay(float seconds) { return Tweener::SetDelay(seconds), *this; }
    Sequence& SetLoops(int count, LoopType type = LoopType::Restart) {
        return Tweener::SetLoops(count, type), *this;
    }
    Sequence& SetUpdate(bool realTime) { return Tweener::SetUpdate(realTime), *this; }
    Sequence& SetTarget(Object* target) { return Tweener::SetTarget(target), *this; }
    Sequence& OnComplete(std::function<void()> callback) {
        return Tweener::OnComplete(std::move(callback)), *this;
    }
    Sequence& OnUpdate(std::function<void()> callback) {
        return Tweener::OnUpdate(std::move(callback)), *this;
    }
    Sequence& Pause() { return Tweener::Pause(), *this; }
    Sequence& Play() { return Tweener::Play(), *this; }

private:
    friend class TweenModule;
    Sequence(std::uint32_t slot, std::uint64_t id) : Tweener(slot, id) {}
    /// Puts `tween` at `seconds`, or at the end of the timeline when `append`.
    Sequence& Add(double seconds, bool append, const Tweener& tween);
};

}  // namespace engine
