#pragma once
/// A bomb that counts down, ticks faster and faster, then blows up: "boom", its effect, points,
/// a push on every body around it, and a hurt for a player in its line of sight.

#include <string>
#include <vector>

#include "engine/Behaviour.hpp"
#include "engine/Collider2D.hpp"
#include "engine/Coroutine.hpp"
#include "engine/Fields.hpp"
#include "engine/GameObject.hpp"
#include "engine/Object.hpp"

namespace starlock {

/// Counts down while enabled (enabling it arms the bomb; a Bomb_Trigger or a rolling enemy does
/// that) and explodes once `timeLeft` drops below 0. The blast, all in the one frame:
/// "boom"; `deathEffect` from the content pool at the bomb; `pointsOnDeath` to the score; the
/// bomb's object removed at the end of the frame; every body with a collider within
/// `distanceToBomb` pushed away from the centre in its own axes, weaker with distance and not
/// at all from 70 units on; and 44 sight rays of `distanceToBomb` around the bomb: the first
/// one whose nearest solid collider is the player's hurts it once (hearts and knock-back).
/// The bomb's own colliders, and those of a body that carries it, never stop a ray; trigger
/// zones never do either. A radius of 0 or less pushes and hurts nothing.
class Bomb_Count_Down final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<Bomb_Count_Down>& f) {
        f("Power", &Bomb_Count_Down::Power)
            .Unit("none")
            .Range(0, 100000)
            .Doc(
                "strength of the push: a body right next to the bomb gets Power × 100 N for one physics "
                "step");
        f("time", &Bomb_Count_Down::time)
            .Unit("s")
            .Range(0, 3600)
            .State()
            .Doc("game time until the next \"blink\"; set by each tick from `timeLeft`");
        f("timeLeft", &Bomb_Count_Down::timeLeft)
            .Unit("s")
            .Range(-3600, 3600)
            .Doc("game time until the blast; counts down while enabled");
        f("deathEffect", &Bomb_Count_Down::deathEffect)
            .Doc("content pool key of the blast effect (empty: none)");
        f("Player", &Bomb_Count_Down::Player)
            .State()
            .Doc("the object tagged \"Player\", looked up when the count-down starts");
        f("pointsOnDeath", &Bomb_Count_Down::pointsOnDeath)
            .Unit("points")
            .Range(-1000000, 1000000)
            .Doc("points added to the level score by the blast");
        f("damageToGive", &Bomb_Count_Down::damageToGive)
            .Unit("hearts")
            .Range(0, 100)
            .Doc("hearts the blast takes from a player in sight");
        f("distanceToBomb", &Bomb_Count_Down::distanceToBomb)
            .Unit("units")
            .Range(0, 1000)
            .Doc("blast radius: radius of the push and length of the sight rays");
    }

    /// Strength of the push: a body right next to the bomb gets a force of Power x 100 newtons
    /// for one physics step.
    float Power = 10;
    /// Seconds of game time until the next "blink"; set by each tick from `timeLeft`.
    float time = 0.3f;
    /// Seconds of game time until the blast; counts down while enabled. 0 or less when armed
    /// blows the bomb up on its first counted frame.
    float timeLeft = 3;
    /// Content pool key of the blast effect, shown at the bomb's position and rotation (empty:
    /// none).
    std::string deathEffect;
    /// The object tagged "Player", looked up when the count-down starts (again at the blast when
    /// it has gone).
    engine::Ref<engine::GameObject> Player;
    /// Points added to the level score by the blast.
    int pointsOnDeath = 100;
    /// Hearts the blast takes from a player in sight.
    int damageToGive = 1;
    /// Blast radius, world units: radius of the push and length of the sight rays.
    float distanceToBomb = 5;

    /// Bodies this far (world units) from the centre or farther get no push.
    static constexpr float kPushFalloff = 70;
    /// Sight rays: directions (cos a, sin a) for a = 5, 10, ... 220 radians.
    static constexpr int kSightRays = 44;

    /// Finds the player and starts the ticks (the first time the bomb is armed).
    void Start() override;
    /// Counts down and blows up.
    void Update() override;
    /// The bomb has blown up (its object goes at the end of that frame).
    bool HasExploded() const { return _exploded; }

private:
    engine::Coroutine SoundBoom();
    void Explode();
    void Push(engine::Vector3 centre);
    void HurtInSight(engine::Vector3 centre);
    /// A collider that belongs to the bomb (its object or below) or to the body carrying it.
    bool IsOwnCollider(const engine::Collider2D* collider) const;

    bool _exploded = false;
    std::vector<engine::Collider2D*> _inRadius;  // the push's list, kept for the blast
};

}  // namespace starlock
