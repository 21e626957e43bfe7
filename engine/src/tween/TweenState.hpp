#pragma once
// One tween or sequence as the tween module keeps it. Slots are reused through a free list, so
// a running game makes no allocations per frame once its tweens are made.

#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "engine/Ease.hpp"
#include "engine/Object.hpp"
#include "engine/Tweener.hpp"

namespace engine {

struct TweenState final {
    enum class Rotation { None, Fast, Plain };

    /// One entry of a sequence's timeline: a nested tween or a callback.
    struct Item {
        double at = 0;
        std::uint32_t slot = 0;
        std::uint64_t id = 0;  // 0 for a callback
        std::function<void()> callback;
        bool fired = false;  // callback called / nested tween completed, in the current run
    };

    std::uint64_t id = 0;  // 0 while the slot is free
    bool killed = false;
    bool paused = false;
    bool realTime = false;
    bool relative = false;
    bool started = false;  // start values read
    bool inSequence = false;
    bool isSequence = false;
    bool hasTarget = false;
    Ref<Object> target;
    // Transform tweens: the transform their accessors write. SetTarget does not untie it.
    bool hasTransform = false;
    Ref<Object> transform;

    Ease ease = kDefaultEase;
    float delay = 0;
    float duration = 0;
    int loops = 1;  // -1 = forever
    LoopType loopType = LoopType::Restart;
    double position = 0;  // seconds into the timeline, delay included
    int completedLoops = 0;

    // Plain tweens: up to four floats read and written through the target's accessors.
    int dims = 0;
    float from[4] = {};
    float to[4] = {};
    float end[4] = {};  // as given; made relative or shortest when the tween starts
    Rotation rotation = Rotation::None;
    std::function<void(float*)> get;
    std::function<void(const float*)> set;
    // The accessors a Tween::To was given, called by get/set above (kept here rather than
    // captured, so that get/set stay small enough not to allocate).
    std::function<float()> getFloat;
    std::function<void(float)> setFloat;
    std::function<Vector3()> getVector;
    std::function<void(Vector3)> setVector;
    std::function<Color()> getColor;
    std::function<void(Color)> setColor;

    std::function<void()> onComplete;
    std::function<void()> onUpdate;

    // Sequences.
    std::vector<Item> items;  // sorted by `at`, then by order of adding
    double length = 0;        // one run of the timeline
    double lastAppendAt = 0;  // where Join puts the next item
    int run = 0;              // the run whose callbacks `fired` refers to

    double RunLength() const { return isSequence ? length : duration; }
    bool Forever() const { return loops < 0; }
    double Total() const {
        return Forever() ? std::numeric_limits<double>::infinity() : delay + RunLength() * loops;
    }
};

}  // namespace engine
