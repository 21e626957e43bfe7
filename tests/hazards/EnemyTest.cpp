// Enemies through the real loop: hit points, the damage flash and one death, the rolling
// enemy's stomp and side contact, the stomp zone, the chase and its jumps, the patrolling and
// climbing paths, and the red-green block.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/Animator.hpp"
#include "engine/Collision2D.hpp"
#include "engine/Input.hpp"
#include "engine/Log.hpp"
#include "engine/Rigidbody2D.hpp"
#include "engine/SpriteRenderer.hpp"
#include "engine/Transform.hpp"
#include "hazards/EnemyHealthManager.hpp"
#include "hazards/RoudEnemy_Hurt.hpp"
#include "hazards/RoundEnemyMove.hpp"
#include "hazards/SpiderClimb.hpp"
#include "level/DeadEffect.hpp"
#include "support/GameFixture.hpp"

namespace starlock::test {
namespace {

// The tests put one enemy, or a few, into a level and act on them through real contacts, direct
// damage or a hand-made collision, then read hit points, hearts, score and sounds. Damage takes
// effect on the hit points at once, but a death is carried out by a later physics step, so tests
// run a little time before they look for the missing object. A removed enemy is recognised by its
// name no longer being found.
class EnemyTest : public GameFixture {
protected:
    /// A level with the content pool, `extra` objects and the player at (0, -3.77) on the floor
    /// (top at -4.4). `player` overrides PlayerController settings.
    void BuildLevel(const std::string& extra, const std::string& player = "{}") {
        Build(LevelText(R"({"timeLevel": 60})",
                        R"({"name": "Pool", "components": [{"type": "ContentMgr", "fields": {"contents": [
                            {"itemType": "Poof", "go": "templates/EnemyPoof.json"}]}}]}, )" +
                            extra,
                        player));
    }
    /// A rolling enemy of radius 0.6 resting on the floor at x, with its picture as a child.
    static std::string Roller(float x, int health, const std::string& more = "") {
        // The centre at y = -3.8 less the radius of 0.6 puts the bottom at -4.4, exactly the top
        // of the floor, so it starts at rest. The text in more goes into the component list and
        // has to begin with a comma. The name and the picture's id are fixed, so a scene should
        // hold one roller only.
        return R"({"name": "Roller", "tag": "Enemy", "position": [)" + std::to_string(x) +
               R"(, -3.8], "components": [
                {"type": "Rigidbody2D", "fields": {"mass": 1}},
                {"type": "CircleCollider2D", "fields": {"radius": 0.6}},
                {"type": "EnemyHealthManager", "fields": {"enemyHealth": )" +
               std::to_string(health) + R"(, "deathEffect": "Poof", "EnnemyGraphics": "#rollerGfx"}},
                {"type": "RoudEnemy_Hurt", "fields": {"bounceOnEnemy": 8}})" +
               more + R"(],
               "children": [{"id": "rollerGfx", "name": "RollerGraphics", "components": [
                {"type": "SpriteRenderer", "fields": {"sprite": "sprites/enemy_round.png"}}]}]})";
    }
    EnemyHealthManager* Enemy() const {
        engine::GameObject* go = FindAny("Roller");
        // Null once the roller is gone, so tests that expect a death ask FindAny before using the
        // result.
        return go ? go->GetComponent<EnemyHealthManager>() : nullptr;
    }
    bool GraphicsShown() const {
        return FindAny("RollerGraphics")->GetComponent<engine::SpriteRenderer>()->enabled();
    }
    int Health() const { return Find<HealthManager>()->GetCurrentHealth(); }
    static bool Warned(const std::string& part) {
        // Matches part of a warning, so a test can name the object concerned without repeating the
        // whole message.
        for (const std::string& w : engine::Log::Texts(engine::LogLevel::Warning))
            if (w.find(part) != std::string::npos) return true;
        return false;
    }
};

// The first half covers damage that is survived, 10 - 5 = 5, and the second a blow bigger than
// what is left, 4 - 5, which must kill just as a blow to exactly zero would.
TEST_F(EnemyTest, StompOfFiveKillsFourHitPointsAndLeavesTenFlashingAtFive) {
    BuildLevel(Roller(6, 10));
    RunFor(0.2f);
    Enemy()->giveDamage(5);
    EXPECT_EQ(Enemy()->enemyHealth, 5);
    // Three blinks of 0.1 s steps, ending shown.
    const bool shown[] = {false, true, false, true, false, true};
    // The first sample is taken before any time has passed, so giveDamage itself has to hide the
    // picture. The last one must find it shown, or the enemy would go on living unseen.
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(GraphicsShown(), shown[i]) << "at " << 0.1 * i + 0.05 << " s";
        RunFor(0.1f);
        if (i == 0) {
            EXPECT_EQ(Enemy()->enemyHealth, 5) << "survives";
        }
    }
    EXPECT_TRUE(GraphicsShown());

    Fresh();
    BuildLevel(Roller(6, 4));
    RunFor(0.2f);
    Enemy()->giveDamage(5);
    EXPECT_NE(FindAny("Roller"), nullptr) << "the death waits for the next physics step";
    RunFor(0.1f);
    EXPECT_EQ(FindAny("Roller"), nullptr);
    EXPECT_EQ(Plays("enemyDeath"), 1);
    EXPECT_EQ(ScoreManager::score, 100);
}

TEST_F(EnemyTest, AFrameOfSeveralPhysicsStepsStillDiesOnce) {
    BuildLevel(Roller(6, 4));
    RunFor(0.2f);
    Enemy()->giveDamage(5);
    // One frame of 0.07 s holds 0.07 / 0.02 = 3.5 physics steps. Each of them sees an enemy
    // without hit points, because the object is removed only at the end of the frame, so the death
    // has to remember that it has already happened.
    Step(1, 0.07f);  // three or four physics steps before the object goes
    EXPECT_EQ(FindAny("Roller"), nullptr);
    EXPECT_EQ(ScoreManager::score, 100);
    EXPECT_EQ(engine::FindObjectsOfType<DeadEffect>().size(), 1u) << "one puff";
    // The sound is checked a little later, so a second one started by a late step would be counted
    // as well.
    RunFor(0.2f);
    EXPECT_EQ(Plays("enemyDeath"), 1);
}

// At 5 a stomp, 1000 hit points would take 200 stomps, so only a rule that ignores health can
// remove the roller within a second.
TEST_F(EnemyTest, DangersKillWhateverTheHealth) {
    BuildLevel(R"({"name": "Spikes", "tag": "Dangers", "position": [6, -4.3], "components": [
                    {"type": "BoxCollider2D", "fields": {"size": [2, 0.3]}}]}, )" +
               Roller(6, 1000));
    // It is lifted before the first step so that it falls onto the spikes. Their top at -4.15 is
    // above the floor at -4.4, so the spikes are what it meets.
    FindAny("Roller")->transform()->SetPosition({6, -2, 0});
    RunFor(1.0f);
    EXPECT_EQ(FindAny("Roller"), nullptr);
    EXPECT_EQ(ScoreManager::score, 100);
}

TEST_F(EnemyTest, RollingEnemyIsStompedFromAboveAndHurtsFromTheSide) {
    // From the side: the player walks into it.
    BuildLevel(Roller(1.5f, 4));
    RunFor(0.2f);
    engine::Input::SetKey(engine::KeyCode::RightArrow, true);
    // The loop stops at the first lost heart and the key is let go right after, so the player does
    // not keep pressing in and get hurt again.
    for (int i = 0; i < 60 && Health() == 3; ++i) Frame();
    engine::Input::SetKey(engine::KeyCode::RightArrow, false);
    RunFor(0.3f);
    EXPECT_EQ(Health(), 2);
    EXPECT_EQ(Plays("dameSfx"), 1);
    // The enemy is to the right of the player, so the knock comes from that side. The enemy's hit
    // points stay at 4, since a side contact costs only the player.
    EXPECT_TRUE(Player()->knockFromRight);
    EXPECT_EQ(Enemy()->enemyHealth, 4);

    // From above: the player drops onto it and bounces.
    Fresh();
    BuildLevel(Roller(1.5f, 4));
    RunFor(0.2f);
    // The roller's top is at about -3.2, so from -1.5 the player falls straight onto it with some
    // speed.
    Object("Player")->transform()->SetPosition({1.5f, -1.5f, 0});
    float highest = -100;
    for (int i = 0; i < 60 && FindAny("Roller"); ++i) {
        Frame();
        // The bounce lasts only a few frames before gravity wins, so the highest vertical speed is
        // kept instead of reading the speed at the end.
        highest = std::max(highest, Player()->rigidBody->velocity().y);
    }
    EXPECT_EQ(FindAny("Roller"), nullptr) << "stomped to death";
    EXPECT_EQ(Health(), 3);
    EXPECT_GT(highest, 3.0f) << "the player bounced";
}

TEST_F(EnemyTest, RoundEnemyTemplateChasesAndDiesToOneStomp) {
    BuildLevel(R"({"template": "templates/RoundEnemy.json", "position": [4, -3.8]})");
    RunFor(0.5f);
    EXPECT_LT(FindAny("RoundEnemy")->transform()->position().x, 3.9f) << "it rolls at the player";
    // The enemy is moving, so its place is copied first and the player is put 2.5 units above that
    // spot. It can roll on a little during the fall, but not out from under the player.
    const engine::Vector3 at = FindAny("RoundEnemy")->transform()->position();
    Object("Player")->transform()->SetPosition({at.x, at.y + 2.5f, 0});
    for (int i = 0; i < 60 && FindAny("RoundEnemy"); ++i) Frame();
    EXPECT_EQ(FindAny("RoundEnemy"), nullptr);
    EXPECT_EQ(ScoreManager::score, 100);
    EXPECT_EQ(engine::FindObjectsOfType<DeadEffect>().size(), 1u) << "its puff, from the pool";
    EXPECT_EQ(Health(), 3);
}

// Each stomp costs 5 of 20 hit points. Two points on top still leave 15 and not 10, so damage is
// given per contact and not per point. A point at 0.5 exactly is a stomp, while 0.49 costs the
// player a heart instead.
TEST_F(EnemyTest, StompLineIsHalfAUnitAboveTheCentreAndAContactIsJudgedOnce) {
    struct Case {
        const char* what;
        std::vector<float> pointHeights;
        const char* otherName;
        int enemyHealth;  // from 20
        int playerHealth;
    };
    const Case cases[] = {
        {"0.5 above", {0.5f}, "Player", 15, 3},
        {"0.49 above", {0.49f}, "Player", 20, 2},
        {"two points on top", {0.6f, 0.6f}, "Player", 15, 3},
        {"one on top, one at the side", {0.6f, 0.1f}, "Player", 15, 3},
        {"the level's bounds", {0.0f}, "BoundsDead", 15, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        BuildLevel(Roller(6, 20));
        RunFor(0.2f);
        auto* hurt = FindAny("Roller")->GetComponent<RoudEnemy_Hurt>();
        // The bounds need only a name to be recognised, so an empty object made on the spot stands
        // in for them; their contact at height 0 damages the enemy although it is no stomp.
        engine::GameObject* other =
            std::string(c.otherName) == "Player" ? Object("Player") : engine::GameObject::Create(c.otherName);
        engine::Collision2D contact;
        contact.gameObject = other;
        // Points are placed relative to the height the enemy itself keeps as its centre. Real
        // physics could not hit 0.49 and 0.5 reliably, which is why the collision is built by hand
        // and passed to the handler directly.
        for (float h : c.pointHeights) contact.contacts.push_back({{6, hurt->RoundEnemyPosY + h}, {0, 1}, 0});
        hurt->OnCollisionEnter2D(contact);
        EXPECT_EQ(Enemy()->enemyHealth, c.enemyHealth);
        EXPECT_EQ(Health(), c.playerHealth);
    }
}

TEST_F(EnemyTest, StompZoneDamagesEnemiesAndSkipsAnEnemyWithoutHitPoints) {
    BuildLevel(Roller(-6, 10) + R"(,
        {"name": "Zone", "position": [4, -3.5], "components": [
            {"type": "BoxCollider2D", "fields": {"size": [1.5, 1.5], "isTrigger": true}},
            {"type": "HurtEnemy", "fields": {"damageToGive": 5, "bounceOnEnemy": 9}}]},
        {"name": "Dummy", "tag": "Enemy", "position": [8, -3.9], "components": [
            {"type": "Rigidbody2D", "fields": {"mass": 1}},
            {"type": "CircleCollider2D", "fields": {"radius": 0.4}}]})");
    RunFor(0.2f);
    // The dummy is moved into the zone only after the level has settled, so the warning and the
    // missing bounce belong to this one entry.
    FindAny("Dummy")->transform()->SetPosition({4, -3.9f, 0});
    Step(3);
    EXPECT_TRUE(Warned("Dummy is tagged \"Enemy\" but has no EnemyHealthManager"));
    EXPECT_LT(Player()->rigidBody->velocity().y, 1.0f) << "no bounce off it";
    // The dummy leaves before the roller enters, so the damage and the bounce below can only come
    // from the roller.
    FindAny("Dummy")->transform()->SetPosition({8, -3.9f, 0});
    FindAny("Roller")->transform()->SetPosition({4, -3.8f, 0});
    // Stops on the first hit, so the bounce speed is read while it is fresh.
    for (int i = 0; i < 5 && Enemy()->enemyHealth == 10; ++i) Frame();
    EXPECT_EQ(Enemy()->enemyHealth, 5);
    // The player is standing near x = 0, away from the zone at x = 4. The bounce goes to the
    // player wherever it is, not to something touching the zone.
    EXPECT_GT(Player()->rigidBody->velocity().y, 5.0f) << "the player bounces";
}

TEST_F(EnemyTest, RollingEnemyChasesOnlyWithinItsRangeAndHasOneJumpPendingAtATime) {
    struct Case {
        float x;
        bool rolls;
    };
    // The player stands at x = 0 and the range is 4, so the enemy at 5 must not stir and the one
    // at 3 must roll left, which is a negative speed.
    for (const Case c : {Case{5, false}, Case{3, true}}) {
        SCOPED_TRACE("enemy at x " + std::to_string(c.x));
        Fresh();
        BuildLevel(Roller(c.x, 4, R"(, {"type": "RoundEnemyMove",
            "fields": {"DistanceToPlayer": 4, "ForceToApply": 5, "JumpEnemyHeight": 6}})"));
        auto* mover = FindAny("Roller")->GetComponent<RoundEnemyMove>();
        bool pending = false;
        for (int i = 0; i < 30; ++i) {
            Frame();
            // The flag is kept once set, so a jump that was pending in just one of the 30 frames
            // is still noticed.
            pending = pending || mover->HasPendingJump();
        }
        EXPECT_FALSE(pending) << "rolling on flat ground (no vertical speed) it never jumps";
        const float vx = FindAny("Roller")->GetComponent<engine::Rigidbody2D>()->velocity().x;
        if (c.rolls) {
            EXPECT_LT(vx, -0.5f) << "rolls towards the player";
        } else {
            EXPECT_FLOAT_EQ(vx, 0);
        }
    }

    // Thrown sideways through the air it moves diagonally on every step, yet only one jump
    // waits; it comes 3 to 8 seconds later.
    Fresh();
    BuildLevel(Roller(-8, 4, R"(, {"type": "RoundEnemyMove",
        "fields": {"DistanceToPlayer": 1, "ForceToApply": 5, "JumpEnemyHeight": 6}})"));
    Frame();
    auto* mover = FindAny("Roller")->GetComponent<RoundEnemyMove>();
    auto* body = FindAny("Roller")->GetComponent<engine::Rigidbody2D>();
    // Without gravity and drag the small diagonal speed never dies down, so the condition for a
    // jump holds on every step. With a range of 1 and the player far away, no chase disturbs it.
    body->SetGravityScale(0);
    body->SetVelocity({0.3f, 0.3f});
    body->SetDrag(0);
    int most = 0;
    bool jumped = false;
    // The loop runs for 8 s at 60 frames a second with 10 frames to spare, so the longest possible
    // wait still fits.
    for (int i = 0; i < 60 * 8 + 10 && !jumped; ++i) {
        Frame();
        most = std::max(most, mover->RunningCoroutineCount());
        // The body drifts upwards at 0.3, so a speed above 5 can only come from the jump, which is
        // set to 6.
        jumped = body->velocity().y > 5;
        // Checked ten frames before the 3 s mark, so rounding of the wait cannot make it fail.
        if (i == 60 * 3 - 10) {
            EXPECT_FALSE(jumped) << "not before 3 s";
        }
    }
    EXPECT_TRUE(jumped);
    // A new wait started on each diagonal step would pile up running coroutines; the highest
    // number seen shows that they are held to one.
    EXPECT_EQ(most, 1);
}

// Patrol covers 4 units in 2 s, so it is at -3 after 1 s, at -1 after 2 s and back at -5 after 4
// s. The spider takes 1 s for each leg, so 1.5 s falls in the climb and 2.5 s in the next descent.
// The remaining objects have paths that lead nowhere.
TEST_F(EnemyTest, PatrolAndClimbFollowTheirPathsAndStayPutWithoutOne) {
    BuildLevel(R"(
        {"name": "Patrol", "position": [-5, 0], "components": [
            {"type": "EnemyMovement", "fields": {"point2": "#far", "duration": 2}}]},
        {"id": "far", "name": "far", "position": [-1, 0]},
        {"name": "Spider", "position": [5, 3], "components": [
            {"type": "Animator", "fields": {"controller": "anim/Spider.controller.json"}},
            {"type": "SpiderClimb", "fields": {"point1": "#top", "point2": "#bottom", "duration": 1}}]},
        {"id": "top", "name": "top", "position": [5, 3]}, {"id": "bottom", "name": "bottom", "position": [5, 0]},
        {"name": "Lost", "position": [0, 2], "components": [{"type": "EnemyMovement", "fields": {"duration": 2}}]},
        {"name": "Still", "position": [0, 3], "components": [
            {"type": "EnemyMovement", "fields": {"point2": "#here", "duration": 0}}]},
        {"name": "Same", "position": [2, 3], "components": [
            {"type": "SpiderClimb", "fields": {"point1": "#same", "point2": "#same", "duration": 0.5}}]},
        {"id": "same", "name": "same", "position": [2, 3]},
        {"id": "here", "name": "here", "position": [1, 3]})");
    auto x = [&](const char* n) { return FindAny(n)->transform()->position().x; };
    auto y = [&](const char* n) { return FindAny(n)->transform()->position().y; };
    auto* anim = FindAny("Spider")->GetComponent<engine::Animator>();
    Frame();
    EXPECT_FALSE(anim->GetBool("isClimb")) << "on the way to point2";
    RunUntil(1.0);
    EXPECT_NEAR(x("Patrol"), -3, 0.05) << "an even pace";
    EXPECT_NEAR(y("Spider"), 0, 0.06);
    RunUntil(1.5);
    EXPECT_TRUE(anim->GetBool("isClimb")) << "climbing back";
    EXPECT_GT(y("Spider"), 0.5f);
    RunUntil(2.0);
    EXPECT_NEAR(x("Patrol"), -1, 0.05);
    RunUntil(2.5);
    EXPECT_FALSE(anim->GetBool("isClimb")) << "down again";
    RunUntil(4.0);
    EXPECT_NEAR(x("Patrol"), -5, 0.05) << "and back";
    // Lost has no second point and Still has a duration of 0. Both stay in place and name
    // themselves in a warning, so neither a missing target nor a division by zero moves them.
    EXPECT_FLOAT_EQ(x("Lost"), 0);
    EXPECT_FLOAT_EQ(x("Still"), 0);
    EXPECT_TRUE(Warned("EnemyMovement on Lost"));
    EXPECT_TRUE(Warned("EnemyMovement on Still"));
    // A path from a point to itself has no length. The exact comparison would also fail if a
    // direction worked out from it turned the position into a number that is not valid.
    EXPECT_FLOAT_EQ(x("Same"), 2);
    EXPECT_FLOAT_EQ(y("Same"), 3);

    // A climber taken off its object mid-leg stops where it is.
    engine::Destroy(FindAny("Spider")->GetComponent<SpiderClimb>());
    // The height is taken in the same moment the component is destroyed. The wait that follows is
    // two and a half legs long, so a movement still running would be seen.
    const float stopped = y("Spider");
    RunFor(2.5f);
    EXPECT_FLOAT_EQ(y("Spider"), stopped);
}

TEST_F(EnemyTest, RedBlockHurtsOnEveryStepOfContactAndGreenNever) {
    struct Case {
        const char* what;
        const char* picture;  // sprite, or "" for the red-green animation
        bool hurtsAtOnce;
    };
    const Case cases[] = {
        {"red", "sprites/Base04_RED.png", true},
        {"green", "sprites/Base04_GREEN.png", false},
        {"the red-green template: green for 2 s, then red", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        // An empty picture selects the template, which brings its own animation. Otherwise a still
        // block is built with the given sprite, so colour is the only difference between red and
        // green.
        const std::string block =
            *c.picture ? std::string(R"({"name": "Block", "position": [0.9, -3.9], "components": [
                            {"type": "SpriteRenderer", "fields": {"sprite": ")") +
                             c.picture + R"("}}, {"type": "BoxCollider2D", "fields": {"size": [1, 1]}},
                            {"type": "RedGreen", "fields": {"damageToGive": 1}}]})"
                       : R"({"template": "templates/RedGreenBlock.json", "position": [0.9, -3.9]})";
        // No knock-back: the player keeps pressing against the block.
        BuildLevel(block, R"({"knockbackLength": 0})");
        EveryHitCounts();
        engine::Input::SetKey(engine::KeyCode::RightArrow, true);
        RunFor(0.3f);
        if (c.hurtsAtOnce) {
            // Each hit takes one heart, so three steps of contact are enough. A block that hurt
            // only on first touch would leave two hearts.
            EXPECT_EQ(Health(), 0) << "three hearts gone in a few physics steps";
            continue;
        }
        EXPECT_EQ(Health(), 3);
        // Together with the first wait this reaches 1.3 s, still inside the 2 s of green.
        RunFor(1.0f);
        EXPECT_EQ(Health(), 3);
        if (*c.picture) continue;
        // The total is now 2.3 s, so the block has been red for about 0.3 s. The player has been
        // pressing against it all along, so the damage has to follow the colour and not a new
        // touch.
        RunFor(1.0f);
        EXPECT_EQ(Health(), 0) << "red now";
    }
}

}  // namespace
}  // namespace starlock::test
