#pragma once
/// A handle to a running tween or sequence.
///
/// The tween itself belongs to the tween module; a Tweener only names it, so it may be copied,
/// kept in a behaviour and used after the tween has ended: a handle to an ended, killed or
/// never made tween reads as inactive and every setter on it does nothing. The setters return
/// the handle, so a tween is set up in one expression:
///
///     Tween::Move(platform, endPoint->position(), 2).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
///
/// Setters take effect from the next step; the start value of a tween is read when it first
/// plays (after its delay), its end value when it is made.

#include <cstdint>
#include <functional>

#include "engine/Ease.hpp"

namespace engine {

class Object;

/// What a looping tween does at the end of each run.
enum class LoopType {
    Restart,      ///< jump back to the start value and play again
    Yoyo,         ///< play backwards, then forwards, and so on
    Incremental,  ///< start the next run where the last one ended (plain tweens only)
};

/// How a rotation tween reaches its end angles.
enum class RotateMode {
    Fast,           ///< the shortest way, each angle turning at most 180 degrees
    FastBeyond360,  ///< the plain way, from the start angles to the given ones (0 to 720 is two turns)
};

class Tweener {
public:
    /// An inactive handle.
    Tweener() = default;

    /// The easing curve (default kDefaultEase, OutQuad). On a sequence it eases the whole timeline
    /// (default Linear there, so the items keep their own timing).
    Tweener& SetEase(Ease ease);
    /// Seconds to wait before the first run. Not repeated by loops.
    Tweener& SetDelay(float seconds);
    /// How many runs: 1 plays once, -1 loops forever. With Yoyo every run counts, so 2 is there and back.
    Tweener& SetLoops(int count, LoopType type = LoopType::Restart);
    /// True: runs on real time, so it goes on at time scale 0 (paused game). Default game time.
    Tweener& SetUpdate(bool realTime);
    /// The end value is an offset from the start value instead of an absolute value.
    Tweener& SetRelative(bool relative = true);
    /// Ties the tween to an object: it stops when that object is destroyed, and
    /// Tween::Kill(object) finds it. Tweens of transforms are tied to the transform already,
    /// and still stop with it when tied to another object as well.
    Tweener& SetTarget(Object* target);
    /// Called once when the last run ends (or on Kill(true)); not called on a plain Kill().
    Tweener& OnComplete(std::function<void()> callback);
    /// Called after every step that wrote a value.
    Tweener& OnUpdate(std::function<void()> callback);
    /// Holds the tween where it is until Play().
    Tweener& Pause();
    Tweener& Play();

    /// Ends the tween now. With `complete` it first jumps to its end value and calls OnComplete.
    /// @warning A tween inside a sequence is controlled by the sequence; kill the sequence instead.
    void Kill(bool complete = false);

    /// The tween still exists (not ended, not killed, target alive).
    bool IsActive() const;
    /// Active and not paused.
    bool IsPlaying() const;
    /// Seconds of one run, delay not included (the whole timeline for a sequence).
    float Duration() const;
    /// Seconds played since the delay ended, every run counted.
    float Elapsed() const;
    /// Runs finished so far.
    int CompletedLoops() const;

    explicit operator bool() const { return IsActive(); }
    bool operator==(const Tweener& other) const { return _slot == other._slot && _id == other._id; }

protected:
    friend class TweenModule;
    friend class Sequence;
    Tweener(std::uint32_t slot, std::uint64_t id) : _slot(slot), _id(id) {}

    std::uint32_t _slot = 0;
    std::uint64_t _id = 0;  // 0 = names nothing; ids are never reused
};

}  // namespace engine
