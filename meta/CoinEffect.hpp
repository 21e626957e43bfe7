#pragma once

#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"
#include "engine/GameObject.hpp"
#include "engine/Object.hpp"
#include "engine/Tweener.hpp"

namespace starlock {

/// A coin picture that flies to the coin counter (the object tagged "CoinTarget") and gives
/// itself back to the content pool when it arrives. A coin handed out again flies again.
///
/// Works for world objects (moves the transform) and for UI objects (moves the RectTransform
/// so that its centre lands on the target's centre on screen).
class CoinEffect final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<CoinEffect>& f) {
        f("time", &CoinEffect::time).Unit("s").Range(0, 60).Doc("time of the flight");
    }

    /// Seconds of the flight.
    float time = 0.5f;
    /// The coin counter, found at creation.
    engine::Ref<engine::GameObject> target;

    /// Moves `go` so that it lands on `to` over `duration` seconds with the default easing:
    /// in the world to (x, y, 0) of `to`, or on screen when both are UI objects.
    static engine::Tweener FlyTo(engine::GameObject* go, engine::GameObject* to, float duration);
    /// Puts `go` at `at` at once (same rules as FlyTo).
    static void PlaceAt(engine::GameObject* go, engine::GameObject* at);

    void Awake() override;
    /// Starts the flight and plays "star".
    void OnEnable() override;
    void OnDisable() override;

    /// True while the coin is in the air.
    bool flying() const { return _flight.IsActive(); }

private:
    engine::Tweener _flight;
};

}  // namespace starlock
