#pragma once
// The engine module that owns and steps every tween and sequence of one engine.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Engine.hpp"
#include "engine/Sequence.hpp"
#include "engine/Tweener.hpp"
#include "tween/TweenState.hpp"

namespace engine {

class TweenModule final : public EngineModule {
public:
    /// The module of the current engine, or null (after one warning) when it has none.
    static TweenModule* Current(bool warn = true);
    /// The live state a handle names, or null.
    static TweenState* Resolve(const Tweener& handle);

    /// Makes room for the tweens a level runs at once, so that starting one in play allocates
    /// nothing.
    TweenModule();

    void Update() override;
    /// Tweens tied to nothing are killed with the scene: their callbacks would otherwise reach
    /// into behaviours of a scene that is gone. Tweens of kept objects go on.
    void SceneUnloading() override;

    /// A fresh plain tween or sequence, last in the order of application.
    Tweener NewTween(TweenState*& state);
    Sequence NewSequence();
    TweenState* Find(std::uint32_t slot, std::uint64_t id);

    /// Takes `child` out of the running list so that `sequence` drives it; null (with a
    /// warning) when it cannot be nested.
    TweenState* Adopt(TweenState& sequence, const Tweener& child);

    /// Moves a tween or sequence to `position` seconds of its timeline and writes its values.
    void Goto(TweenState& s, double position);
    void Kill(TweenState& s, bool complete);
    int KillTarget(Object* target, bool complete);
    int KillAll(bool complete);
    bool IsTweening(Object* target);
    int ActiveCount();

    static bool TargetAlive(const TweenState& s);
    static constexpr double kEpsilon = 1e-5;  // seconds; absorbs float sums of frame times

private:
    void Step(TweenState& s, double dt);
    void GotoTween(TweenState& s, double position);
    void GotoSequence(TweenState& s, double position);
    void RunPass(TweenState& s, double at, bool forward);
    void StartValues(TweenState& s);
    void Free(std::uint32_t slot);
    bool Matches(const TweenState& s, Object* target) const;

    std::vector<std::unique_ptr<TweenState>> _slots;
    std::vector<std::uint32_t> _free;
    std::vector<std::uint32_t> _order;  // top-level tweens in the order they were made
};

}  // namespace engine
