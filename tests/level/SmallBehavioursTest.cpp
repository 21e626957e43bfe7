// The small behaviours beside the player: the scene cycler's order, the switch with its
// spinning branch, the rolling item that turns at two points, and menu focus on first input.

#include <string>
#include <vector>

#include "engine/Collider2D.hpp"
#include "engine/EventSystem.hpp"
#include "engine/SpriteRenderer.hpp"
#include "level/FlipLeftRight.hpp"
#include "level/InputSelectVertical.hpp"
#include "level/PlayerControl.hpp"
#include "level/SpriteSwitch.hpp"
#include "support/GameFixture.hpp"

namespace starlock::test {

using namespace engine;
namespace {

class SmallBehavioursTest : public GameFixture {};

TEST_F(SmallBehavioursTest, SceneCyclerOrder) {
    // An index below 9 moves on by one and 9 wraps round to 0. An index outside the cycle, such as
    // 10 or -1, gives -1 instead of wrapping.
    const std::vector<std::pair<int, int>> cases = {{0, 1}, {3, 4}, {8, 9}, {9, 0}, {10, -1}, {-1, -1}};
    for (auto [from, to] : cases) EXPECT_EQ(PlayerControl::NextSceneIndex(from), to) << from;
}

TEST_F(SmallBehavioursTest, SwitchStaysOnWhileCrateOrPlayerIsInside) {
    // Crate and Ball differ only in name, since neither has a tag, so Ball shows that not just any
    // collider works the switch.
    Build(R"({"objects": [
        {"name": "Switch", "components": [
            {"type": "SpriteRenderer", "fields": {"sprite": "sprites/checkpoint_off.png"}},
            {"type": "BoxCollider2D", "fields": {"isTrigger": true}},
            {"type": "SpriteSwitch", "fields": {"Frame00": "sprites/checkpoint_off.png",
                "Frame01": "sprites/checkpoint_on.png", "Rotating_Branch": "#branch"}}]},
        {"id": "branch", "name": "Branch"},
        {"name": "Player", "tag": "Player", "components": [{"type": "BoxCollider2D"}]},
        {"name": "Crate", "components": [{"type": "BoxCollider2D"}]},
        {"name": "Ball", "components": [{"type": "BoxCollider2D"}]}]})");
    auto* sw = Find<SpriteSwitch>();
    auto* sprite = sw->GetComponent<engine::SpriteRenderer>();
    // The trigger handlers are called directly with these colliders, so the loop below needs no
    // physics step.
    auto collider = [this](const char* name) { return Object(name)->GetComponent<engine::Collider2D>(); };
    struct Step {
        bool enter;
        const char* who;
        bool on;
    };
    // The order matters, because each row builds on who is already inside. When Player leaves,
    // Crate still holds the switch on; only when Crate leaves too does it go off. The last two
    // rows show that it can be worked again by Crate alone.
    const std::vector<Step> steps = {{true, "Ball", false},   {true, "Player", true},  {true, "Crate", true},
                                     {false, "Player", true}, {false, "Crate", false}, {true, "Crate", true},
                                     {false, "Crate", false}};
    for (const Step& s : steps) {
        if (s.enter)
            sw->OnTriggerEnter2D(collider(s.who));
        else
            sw->OnTriggerExit2D(collider(s.who));
        EXPECT_EQ(sw->speed, s.on ? 50.0f : 0.0f) << (s.enter ? "enter " : "exit ") << s.who;
        EXPECT_EQ(sprite->sprite.path, s.on ? "sprites/checkpoint_on.png" : "sprites/checkpoint_off.png");
    }
    // The table ends with the switch off, so it is turned on again before time runs.
    sw->OnTriggerEnter2D(collider("Player"));
    RunFor(1.0f);
    // No frame ran during the table, so the branch starts from 0 and turns 50 degrees per second
    // for one second.
    EXPECT_NEAR(Object("Branch")->transform()->eulerAngles().z, 50.0f, 1.0f);
}

TEST_F(SmallBehavioursTest, RollingItemTurnsAtItsPointsAndSpinsPerFrame) {
    // Both points lie 5 units above the item, so the turns below happen on reaching a point's x,
    // whatever the height. FaceRight starts false to make the first turn visible, and the scale of
    // 2 shows that a flip changes the sign but keeps the size.
    Build(R"({"objects": [
        {"id": "item", "name": "Item", "position": [0, 0], "components": [
            {"type": "FlipLeftRight", "fields": {"RotateSpeed": 3, "ItemGraphics": "#gfx", "FaceRight": false,
                "StartPoint": "#a", "EndPoint": "#b"}}],
         "children": [{"id": "gfx", "name": "Gfx", "scale": [2, 1, 1]}]},
        {"id": "a", "name": "A", "position": [0, 5]},
        {"id": "b", "name": "B", "position": [4, 5]}]})");
    Transform* gfx = Object("Gfx")->transform();
    Frame();  // at StartPoint's x: faces right
    EXPECT_TRUE(Find<FlipLeftRight>()->FaceRight);
    EXPECT_EQ(gfx->localScale(), (Vector3{2, 1, 1}));
    for (int i = 0; i < 9; ++i) Frame();
    EXPECT_NEAR(gfx->localEulerAngles().z, 30.0f, 0.01f);  // 3 degrees per frame, 10 frames
    // The item is put at EndPoint's x directly instead of rolling there.
    Object("Item")->transform()->SetPosition({4, 0, 0});
    Frame();
    EXPECT_FALSE(Find<FlipLeftRight>()->FaceRight);
    EXPECT_EQ(gfx->localScale(), (Vector3{-2, 1, 1}));
    // The turn takes effect before the spin of the same frame, so that frame already rolls
    // backwards: 30 - 3 = 27.
    EXPECT_NEAR(gfx->localEulerAngles().z, 27.0f, 0.01f);
}

TEST_F(SmallBehavioursTest, MenuGetsFocusOnTheFirstVerticalInput) {
    Build(R"({"objects": [
        {"id": "events", "name": "EventSystem", "components": [{"type": "EventSystem"}]},
        {"id": "button", "name": "Button"},
        {"name": "Menu", "components": [{"type": "InputSelectVertical",
            "fields": {"eventSystem": "#events", "selectedButton": "#button"}}]}]})");
    auto* select = Find<InputSelectVertical>();
    // Frames without input must leave the menu unfocused.
    RunFor(0.1f);
    EXPECT_FALSE(select->buttonSelected);
    engine::Input::SetKey(engine::KeyCode::DownArrow, true);
    Frame();
    Frame();
    EXPECT_TRUE(select->buttonSelected);
    // Disabling the component clears the flag at once, with no frame in between.
    select->SetEnabled(false);
    EXPECT_FALSE(select->buttonSelected);
}

}  // namespace
}  // namespace starlock::test
