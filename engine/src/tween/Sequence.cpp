/*
 * Builds the timeline of a sequence: tweens and callbacks at start times, which TweenModule later
 * plays in that order. A call whose handle no longer resolves changes nothing, and the calls
 * return the same handle for chaining. Two marks steer placement: length, where the next append
 * goes, and lastAppendAt, where a join goes.
 */
#include "engine/Sequence.hpp"

#include <algorithm>
#include <cmath>

#include "tween/TweenModule.hpp"

namespace engine {
namespace {

double Seconds(float s) {
    return std::isfinite(s) ? std::max(0.0, static_cast<double>(s)) : 0.0;
}

// Items stay sorted by start time; equal times keep the order they were added in.
void Place(TweenState& seq, TweenState::Item item) {
    // Finds the first item that starts strictly later. RunPass depends on this order: the latest
    // begun item decides a shared target's value.
    auto pos = std::upper_bound(seq.items.begin(), seq.items.end(), item.at,
                                [](double at, const TweenState::Item& i) { return at < i.at; });
    seq.items.insert(pos, std::move(item));
}

// Moves lastAppendAt too, so a later Join still lines up with its tween.
void Shift(TweenState& seq, double by) {
    for (auto& item : seq.items) item.at += by;
    seq.length += by;
    seq.lastAppendAt += by;
}

}  // namespace

Sequence& Sequence::Append(Tweener tween) {
    return Add(0, true, tween);
}

Sequence& Sequence::Insert(float seconds, Tweener tween) {
    return Add(Seconds(seconds), false, tween);
}

Sequence& Sequence::Add(double seconds, bool append, const Tweener& tween) {
    TweenModule* module = TweenModule::Current(false);
    TweenState* seq = TweenModule::Resolve(*this);
    if (!module || !seq) return *this;
    // Must come before Total() is read: Adopt cuts an endless child to one play, which makes its
    // total finite.
    TweenState* child = module->Adopt(*seq, tween);
    if (!child) return *this;
    const double at = append ? seq->length : seconds;
    const std::uint32_t slot = tween._slot;
    const std::uint64_t id = tween._id;
    Place(*seq, {at, slot, id, {}, false});
    // With length 2, appending a child of 1.5 puts it at 2 and makes length 3.5; joining one of 3
    // then also starts at 2 and makes it 5.
    seq->length = std::max(seq->length, at + child->Total());
    if (append) seq->lastAppendAt = at;
    return *this;
}

Sequence& Sequence::Join(Tweener tween) {
    TweenState* seq = TweenModule::Resolve(*this);
    if (!seq) return *this;
    return Add(seq->lastAppendAt, false, tween);
}

Sequence& Sequence::Prepend(Tweener tween) {
    TweenModule* module = TweenModule::Current(false);
    TweenState* seq = TweenModule::Resolve(*this);
    if (!module || !seq) return *this;
    TweenState* child = module->Adopt(*seq, tween);
    if (!child) return *this;
    // Shifting comes first, or the new child would be pushed back with the others.
    Shift(*seq, child->Total());
    Place(*seq, {0, tween._slot, tween._id, {}, false});
    seq->lastAppendAt = 0;
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    // lastAppendAt stays, so a Join after the interval still starts with the last appended tween.
    if (TweenState* seq = TweenModule::Resolve(*this)) seq->length += Seconds(seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (TweenState* seq = TweenModule::Resolve(*this)) Shift(*seq, Seconds(seconds));
    return *this;
}

// Slot and id 0 mark the item as a callback for RunPass.
Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (TweenState* seq = TweenModule::Resolve(*this))
        Place(*seq, {seq->length, 0, 0, std::move(callback), false});
    return *this;
}

Sequence& Sequence::InsertCallback(float seconds, std::function<void()> callback) {
    if (TweenState* seq = TweenModule::Resolve(*this)) {
        const double at = Seconds(seconds);
        Place(*seq, {at, 0, 0, std::move(callback), false});
        // Playback ends at length, so it must reach the callback.
        seq->length = std::max(seq->length, at);
    }
    return *this;
}

}  // namespace engine
