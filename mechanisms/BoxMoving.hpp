#pragma once
/// A ball-shaped box the player rolls by walking on top of it, like a log.

#include "engine/Behaviour.hpp"
#include "engine/Collision2D.hpp"
#include "engine/Fields.hpp"
#include "engine/Object.hpp"
#include "engine/Rigidbody2D.hpp"
#include "level/PlayerController.hpp"

namespace starlock {

/// While the player stands on this box (it landed `onTopHeight` or more above the box's centre)
/// and is in solid contact with a movable box (layer 12; `checkMove`, kept up to date by the
/// player), walking pushes the box the other way under the player's feet and turns the player:
/// each physics step, the bound right key pushes the box with `speed` towards -x and turns the
/// player by -2 x `speed` x the step's seconds degrees, the on-screen joystick to the right by
/// -`speed` x the step's seconds; left is the mirror image. Keys and joystick held together
/// both apply. Touching the box from the side rolls nothing.
class BoxMoving final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<BoxMoving>& f) {
        f("checkUp", &BoxMoving::checkUp).State().Doc("the player stands on this box");
        f("BoxPosY", &BoxMoving::BoxPosY)
            .Unit("units")
            .State()
            .Doc("the box's world y, taken every physics step");
        f("speed", &BoxMoving::speed)
            .Unit("N")
            .Range(0, 100000)
            .Doc("push force on the box; also the player's turn rate (degrees per second per unit)");
        f("rigidBody", &BoxMoving::rigidBody).State().Doc("its own body, taken at creation");
        f("player", &BoxMoving::player).State().Doc("the level's player, found before the first frame");
        f("onTopHeight", &BoxMoving::onTopHeight)
            .Unit("units")
            .Range(0, 100)
            .Doc("how far above the box's centre the player's centre must be, landing, to count as on top");
    }

    /// The player is in solid contact with an object on layer 12 (the movable boxes). Shared by
    /// every box; the player character writes it (PlayerController::touchesMovableBox).
    static inline bool& checkMove = PlayerController::touchesMovableBox;
    /// Clears the shared contact flag (between runs).
    static void ResetShared() { checkMove = false; }
    /// The player stands on this box.
    bool checkUp = false;
    /// The box's world y, taken every physics step.
    float BoxPosY = 0;
    /// Push force on the box, newtons, and the player's turn rate (degrees per second per unit).
    float speed = 10;
    /// Its own body, taken at creation.
    engine::Ref<engine::Rigidbody2D> rigidBody;
    /// The level's player, found before the first frame.
    engine::Ref<PlayerController> player;
    /// How far above the box's centre the player's centre must be when it lands (world units)
    /// for the contact to count as standing on top.
    float onTopHeight = 2.1f;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnCollisionExit2D(const engine::Collision2D& collision) override;
};

}  // namespace starlock
