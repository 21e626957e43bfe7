#pragma once
/// Tweens: moves, turns, scales and plain values over time with easing, loops and sequences.
///
/// Every tween is stepped once per frame by the tween module, after the behaviours' Update and
/// before timed sequences resume, on game time (Time::deltaTime, so it stands still at time
/// scale 0) or, with SetUpdate(true), on real time (Time::unscaledDeltaTime). A tween made during
/// a frame, before the module's step, takes its first step in that same frame.
///
/// Several tweens may drive the same value at once. Each writes its value at every step, in the
/// order the tweens were made, so the newest one wins. A tween stops without completing when
/// its target (the transform, or the object given to To() or SetTarget()) is destroyed; it
/// never touches a freed object. Tweens tied to nothing (To() with a null target, sequences
/// without SetTarget) are killed when the scene is replaced, so their callbacks cannot reach a
/// scene that is gone; tie a tween to an object kept across scenes to let it go on.
///
/// The constructors below need the tween module (AddTweenModule) in the current engine; without
/// one they log a warning once and return an inactive handle.

#include <functional>

#include "engine/Ease.hpp"
#include "engine/Math.hpp"
#include "engine/Sequence.hpp"
#include "engine/Tweener.hpp"

namespace engine {

class Engine;
class Object;
class Registry;
class Transform;

/// Makes tweens and sequences and kills them by target.
class Tween final {
public:
    Tween() = delete;

    /// Moves the world position to `to` over `duration` seconds.
    static Tweener Move(Transform* target, Vector3 to, float duration);
    /// Moves the local position (relative to the parent).
    static Tweener MoveLocal(Transform* target, Vector3 to, float duration);
    /// Moves one axis of the world position; the other axes stay free for others to change.
    static Tweener MoveX(Transform* target, float to, float duration);
    static Tweener MoveY(Transform* target, float to, float duration);
    /// Moves one axis of the local position.
    static Tweener MoveLocalX(Transform* target, float to, float duration);
    static Tweener MoveLocalY(Transform* target, float to, float duration);
    /// Turns the world rotation to the Euler angles `to` (degrees).
    static Tweener Rotate(Transform* target, Vector3 to, float duration, RotateMode mode = RotateMode::Fast);
    /// Turns the local rotation to the Euler angles `to` (degrees).
    static Tweener RotateLocal(Transform* target, Vector3 to, float duration,
                               RotateMode mode = RotateMode::Fast);
    /// Scales the local scale to `to`.
    static Tweener Scale(Transform* target, Vector3 to, float duration);
    static Tweener Scale(Transform* target, float to, float duration);

    /// Drives any float through a getter and a setter: fill amounts, alphas, volumes.
    /// The tween is tied to `target` (may be null: tied to nothing, the caller keeps the
    /// getter and setter valid).
    static Tweener To(Object* target, std::function<float()> getter, std::function<void(float)> setter,
                      float to, float duration);
    static Tweener To(Object* target, std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                      Vector3 to, float duration);
    static Tweener To(Object* target, std::function<Color()> getter, std::function<void(Color)> setter,
                      Color to, float duration);

    /// An empty sequence (eased Linear on the whole unless SetEase says otherwise).
    static Sequence NewSequence();

    /// Kills every tween and sequence tied to `target`, or, for a GameObject, to it or any of
    /// its components. Tweens inside sequences are left to their sequence. Returns how many.
    static int Kill(Object* target, bool complete = false);
    /// Kills every tween and sequence.
    static int KillAll(bool complete = false);
    /// Whether a running tween or sequence is tied to `target` (as Kill() matches it).
    static bool IsTweening(Object* target);
    /// Number of running tweens and sequences, those inside sequences not counted.
    static int ActiveCount();
};

/// Registers the tween component types (there are none yet: tweens are started by code).
void RegisterTweenTypes(Registry& registry);
/// Adds the tween module to the engine (steps after Update, before timed sequences).
void AddTweenModule(Engine& engine);

}  // namespace engine
