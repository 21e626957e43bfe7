// Bombs through the real loop: the ticks that come closer together, the blast's push and its
// sight test, a bomb carried by a rolling enemy, the trigger zone that arms a bomb, and bombs
// with nothing to push or no one to hurt.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Rigidbody2D.hpp"
#include "engine/Transform.hpp"
#include "hazards/Bomb_Count_Down.hpp"
#include "hazards/Bomb_Trigger.hpp"
#include "level/DeadEffect.hpp"
#include "mechanisms/MovingPlatform.hpp"
#include "support/GameFixture.hpp"

namespace starlock::test {
namespace {

/// The content pool of these scenes: the blast and the enemy puff.
const char* const kPool = R"({"name": "Pool", "components": [{"type": "ContentMgr", "fields": {"contents": [
    {"itemType": "Blast", "go": "templates/BombBlast.json"},
    {"itemType": "Poof", "go": "templates/EnemyPoof.json"}]}}]})";

// Each test builds a level from JSON text, lets the real frame and physics loop run the bombs, and
// judges them by what they leave behind: sounds played, score, hearts, velocities and objects
// still present. A blast is worth 100 points, so the score also tells how many bombs went off,
// even where their sounds may be merged.
class BombTest : public GameFixture {
protected:
    /// A level with the pool, `extra` objects, and the player at (0, -3.77) on the floor.
    void BuildLevel(const std::string& extra) {
        // The pool is joined to extra by a comma, so extra has to hold at least one object. The
        // pool must be in the scene for the names "Blast" and "Poof" to lead to their templates.
        Build(LevelText(R"({"timeLevel": 60})", std::string(kPool) + ", " + extra));
    }
    /// A bomb object at (x, y) with a small collider of its own, armed unless `armed` is false.
    static std::string BombAt(float x, float y, const std::string& fields, bool armed = true) {
        // The fields argument is a complete JSON object, braces included. Arming is nothing more
        // than the component's enabled flag, so a bomb built with armed false stays quiet until
        // something enables it.
        return R"({"name": "Bomb", "position": [)" + std::to_string(x) + ", " + std::to_string(y) +
               R"(], "components": [{"type": "CircleCollider2D", "fields": {"radius": 0.3}},
                {"type": "Bomb_Count_Down", "enabled": )" +
               (armed ? "true" : "false") + R"(, "fields": )" + fields + "}]}";
    }
    // A new lookup on each call, so the helper stays valid after Fresh has replaced the scene.
    int Health() const { return Find<HealthManager>()->GetCurrentHealth(); }
};

TEST_F(BombTest, TicksComeCloserTogetherUntilOneBlast) {
    struct Case {
        float timeLeft;
        float firstTick;  // timeLeft / 5 minus two frames
    };
    for (const Case c : {Case{5.0f, 1.0f - 2 * kFrame}, Case{1.1f, 0.22f - 2 * kFrame}}) {
        SCOPED_TRACE("timeLeft " + std::to_string(c.timeLeft));
        Fresh();
        BuildLevel(BombAt(6, 0,
                          R"({"timeLeft": )" + std::to_string(c.timeLeft) +
                              R"(, "distanceToBomb": 1, "deathEffect": "Blast"})"));
        std::vector<float> ticks;  // seconds after the arming frame
        int frame = 0;
        // The limit of 600 frames ends the loop if the bomb never explodes; the time check after
        // it then fails instead of the test hanging.
        while (Plays("boom") == 0 && frame < 600) {
            const int before = Plays("blink");
            Frame();
            // The time is taken before frame is increased, so a tick in the very first frame would
            // be at 0. That matches a countdown measured from the arming frame.
            if (Plays("blink") > before) ticks.push_back(static_cast<float>(frame) * kFrame);
            ++frame;
        }
        ASSERT_GE(ticks.size(), 2u);
        EXPECT_NEAR(ticks[0], c.firstTick, 1.5f * kFrame);
        // Until they come a few frames apart (the sound manager then merges some of them).
        for (size_t i = 2; i < ticks.size() && ticks[i - 1] - ticks[i - 2] > 0.1f; ++i)
            EXPECT_LE(ticks[i] - ticks[i - 1], ticks[i - 1] - ticks[i - 2] + 1e-4f) << "tick " << i;
        EXPECT_NEAR(static_cast<float>(frame) * kFrame, c.timeLeft, 1.5f * kFrame) << "the blast";
        const int blinks = Plays("blink");
        // Another second after the blast gives a bomb that failed to stop its countdown the time
        // to show it, by a second boom, more blinks or more score.
        RunFor(1.0f);
        EXPECT_EQ(Plays("boom"), 1) << "a bomb explodes once";
        EXPECT_EQ(Plays("blink"), blinks) << "and ticks no more";
        EXPECT_EQ(FindAny("Bomb"), nullptr);
        EXPECT_EQ(ScoreManager::score, 100);
    }
}

TEST_F(BombTest, BlastLeavesItsEffectFromThePool) {
    // With no time left the bomb goes off in its first frame, so the effect can be looked for
    // after a single Frame, before it has had time to clean itself up.
    BuildLevel(BombAt(6, 0, R"({"timeLeft": 0, "distanceToBomb": 1, "deathEffect": "Blast"})"));
    Frame();
    std::vector<DeadEffect*> effects = engine::FindObjectsOfType<DeadEffect>();
    ASSERT_EQ(effects.size(), 1u);
    // The effect is taken from the pool, so its place must be set on each use; the bomb's own x of
    // 6 shows that it was.
    EXPECT_NEAR(effects[0]->transform()->position().x, 6, 1e-4);
    EXPECT_EQ(Plays("boom"), 1);
}

TEST_F(BombTest, PushFallsOffWithDistanceAndActsInTheBodysOwnAxes) {
    // Far from the player: a bomb at x = 300 with a radius of 80 and bodies around it.
    auto body = [](const std::string& name, float x, float y, float turn) {
        return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(x) + ", " + std::to_string(y) +
               R"(], "rotation": )" + std::to_string(turn) +
               R"(, "components": [{"type": "Rigidbody2D", "fields": {"gravityScale": 0, "mass": 1}},
                {"type": "BoxCollider2D", "fields": {"size": [0.5, 0.5]}}]})";
    };
    // The player near x = 0 is far outside the radius of 80. Near, Mid and Far stand in one line
    // on purpose: Mid gets its full share although Near is in front of it, so the push is not
    // stopped by things in the way.
    BuildLevel(BombAt(300, 0, R"({"timeLeft": 0, "distanceToBomb": 80, "Power": 10})") + ", " +
               body("Near", 301, 0, 0) + ", " + body("Mid", 335, 0, 0) + ", " + body("Far", 370.5f, 0, 0) +
               ", " + body("Turned", 300, 10, 90) + R"(,
        {"name": "Post", "position": [302, 3], "components": [{"type": "BoxCollider2D", "fields": {"size": [0.5, 0.5]}}]})");
    Step(4);
    auto v = [&](const char* name) { return FindAny(name)->GetComponent<engine::Rigidbody2D>()->velocity(); };
    // Power x 100 newtons x falloff for one physics step of 0.02 s on 1 kg.
    EXPECT_NEAR(v("Near").x, 1000 * (1 - 1 / 70.0f) * 0.02f, 0.05f);
    // At 35 units the falloff is 1 - 35 / 70 = 0.5, which gives 1000 x 0.5 x 0.02 = 10 units per
    // second. The same sum for Near, 1 unit away, gives about 19.7.
    EXPECT_NEAR(v("Mid").x, 1000 * 0.5f * 0.02f, 0.05f) << "half the push at 35 units";
    // Far stands 70.5 units away, where 1 - 70.5 / 70 is below zero. The push has to stop at 0
    // there, or the body would be pulled towards the bomb.
    EXPECT_FLOAT_EQ(v("Far").x, 0) << "70 units or more: no push, though inside the radius";
    // Pushed straight up in its own axes, a body turned by 90 degrees moves along -x.
    EXPECT_LT(v("Turned").x, -1);
    // Turned is straight above the bomb, so a push in world axes would show up as speed along y.
    // Nearly nothing there, together with the speed along -x, proves that the force is applied in
    // the body's own axes.
    EXPECT_NEAR(v("Turned").y, 0, 1e-3);
    EXPECT_EQ(FindAny("Post")->transform()->position().x, 302) << "a collider without a body is skipped";
}

TEST_F(BombTest, BlastHurtsAPlayerInSightOnceAndNotOneInCover) {
    // The wall reaches from y = -4.5 to -1.5 at x = 1.5, so it fully covers the line between the
    // player at (0, -3.77) and a bomb at (3, -4).
    const std::string wall = R"(, {"name": "Wall", "position": [1.5, -3], "components": [
        {"type": "BoxCollider2D", "fields": {"size": [0.3, 3]}}]})";
    // The zone spans x 1.5 to 4.5 and y -5 to -2, so the bomb sits inside it and its rays must
    // cross the zone's edge. A trigger is not solid and must not count as cover.
    const std::string zone = R"(, {"name": "Zone", "position": [3, -3.5], "components": [
        {"type": "BoxCollider2D", "fields": {"size": [3, 3], "isTrigger": true}}]})";
    // Health starts at 3, so 2 means one hurt and 3 means none. fromRight matters only for the
    // cases with a hurt; a bomb at the player's own x counts as not from the right.
    struct Case {
        const char* what;
        float bombX, bombY;
        std::string extra;
        int health;
        bool fromRight;
    };
    const Case cases[] = {
        {"player left of the bomb", 3, -4, "", 2, true},
        {"player right of the bomb", -3, -4, "", 2, false},
        {"player right under the bomb", 0, -2.6f, "", 2, false},
        {"player behind a wall", 3, -4, wall, 3, false},
        {"bomb inside a trigger zone (no cover)", 3, -4, zone, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        // Power 0 takes the push out of the picture, so any effect on the player comes from the
        // hurt and its knock-back.
        BuildLevel(BombAt(c.bombX, c.bombY, R"({"timeLeft": 0.1, "distanceToBomb": 5, "Power": 0})") +
                   c.extra);
        while (Plays("boom") == 0) Frame();
        EXPECT_EQ(Health(), c.health);
        if (c.health < 3) {
            // This is read in the very frame of the blast, before the knock-back timer has begun
            // to run down, which is why it can be compared with its full length.
            EXPECT_FLOAT_EQ(Player()->knockbackCounter, Player()->knockbackLength);
            EXPECT_EQ(Player()->knockFromRight, c.fromRight);
        }
        RunFor(0.5f);
        EXPECT_EQ(Health(), c.health) << "one blast, one hurt at most";
    }
}

TEST_F(BombTest, BombCarriedByARollingEnemyHurtsThePlayerAndTakesTheEnemyWithIt) {
    // The enemy stands 2.5 units from the player, inside both ranges of 4. ForceToApply 0 keeps it
    // from rolling, so the distance stays put while the fuse of 0.5 s burns.
    BuildLevel(R"({"name": "Roller", "tag": "Enemy", "position": [2.5, -4], "components": [
        {"type": "Rigidbody2D", "fields": {"mass": 1}},
        {"type": "CircleCollider2D", "fields": {"radius": 0.4}},
        {"type": "RoundEnemyMove", "fields": {"DistanceToPlayer": 4, "ForceToApply": 0, "IsaBomb": true}},
        {"type": "EnemyHealthManager", "fields": {"enemyHealth": 4}},
        {"type": "Bomb_Count_Down", "enabled": false, "fields": {"timeLeft": 0.5, "distanceToBomb": 4, "Power": 0}}]})");
    Step(3);
    EXPECT_TRUE(FindAny("Roller")->GetComponent<Bomb_Count_Down>()->enabled()) << "the near player arms it";
    RunFor(0.7f);
    EXPECT_EQ(Plays("boom"), 1);
    EXPECT_EQ(Health(), 2) << "its rays start inside the enemy, which does not hide the player";
    EXPECT_EQ(FindAny("Roller"), nullptr);
    EXPECT_EQ(Plays("enemyDeath"), 0) << "the blast removes it without an enemy's death";
    // One blast gives 100. If the blast also went through the enemy's normal death, its own 100
    // points would make this 200.
    EXPECT_EQ(ScoreManager::score, 100);
}

TEST_F(BombTest, TriggerZoneArmsItsBombForTheObjectNamedPlayerOnly) {
    // The bomb comes from a template with overrides, and the zone refers to it by id. The bomb
    // hangs at y = 2, away from the zone and the player, so only the trigger can set it going.
    BuildLevel(R"({"id": "theBomb", "template": "templates/Bomb.json", "position": [6, 2], "overrides": {
            "MovingPlatform": {"moveSpeed": 1, "points": ["#p0", "#p1"]},
            "Bomb_Count_Down": {"timeLeft": 2, "distanceToBomb": 1}}},
        {"id": "p0", "name": "p0", "position": [6, 2]}, {"id": "p1", "name": "p1", "position": [8, 2]},
        {"name": "Zone", "position": [4, -3.5], "components": [
            {"type": "BoxCollider2D", "fields": {"size": [1, 2], "isTrigger": true}},
            {"type": "Bomb_Trigger", "fields": {"TheBomb": "#theBomb"}}]},
        {"name": "Decoy", "tag": "Player", "position": [-6, -3.9], "components": [
            {"type": "Rigidbody2D", "fields": {"mass": 1}},
            {"type": "CircleCollider2D", "fields": {"radius": 0.3}}]})");
    engine::GameObject* bomb = FindAny("Bomb");
    ASSERT_NE(bomb, nullptr);
    Frame();
    auto* trigger = FindAny("Zone")->GetComponent<Bomb_Trigger>();
    FindAny("Decoy")->transform()->SetPosition({4, -3.9f, 0});
    // Several steps give physics time to report the contact, so a flag that stays false means the
    // decoy was refused and not merely unseen.
    Step(5);
    EXPECT_FALSE(trigger->BombISon) << "tagged \"Player\" but named otherwise";
    EXPECT_FALSE(bomb->GetComponent<Bomb_Count_Down>()->enabled());
    Object("Player")->transform()->SetPosition({4, -3.77f, 0});
    Step(5);
    EXPECT_TRUE(trigger->BombISon);
    // Arming switches on three components together: the countdown, the movement and the animation.
    // They are checked one by one because any of them could be missed without the others failing.
    EXPECT_TRUE(bomb->GetComponent<Bomb_Count_Down>()->enabled());
    EXPECT_TRUE(bomb->GetComponent<MovingPlatform>()->enabled());
    EXPECT_TRUE(bomb->GetComponent<engine::Animator>()->enabled());
    Object("Player")->transform()->SetPosition({-4, -3.77f, 0});
    RunFor(1.0f);
    // At moveSpeed 1 the bomb covers about one unit in this second, from 6 towards p1 at 8, so it
    // should be near 7.
    EXPECT_GT(bomb->transform()->position().x, 6.5f) << "the bomb moves along its path";
    // This brings the total past the fuse of 2 s, with the player outside the zone for all but the
    // first few steps.
    RunFor(1.2f);
    EXPECT_EQ(Plays("boom"), 1) << "leaving the zone does not disarm it";
    Step(2);
    EXPECT_EQ(FindAny("Bomb"), nullptr);
}

TEST_F(BombTest, BombsWithNothingToReachOrNoOneLeft) {
    // A radius of 0 (or set below 0 in play) blasts, scores and pushes or hurts nothing.
    BuildLevel(BombAt(1.2f, -3.9f, R"({"timeLeft": 0.05, "distanceToBomb": 0})") + ", " +
               BombAt(-1.2f, -3.9f, R"({"timeLeft": 0.05, "distanceToBomb": 0})"));
    std::vector<Bomb_Count_Down*> bombs = engine::FindObjectsOfType<Bomb_Count_Down>();
    ASSERT_EQ(bombs.size(), 2u);
    // The radius is changed on the live component. Which of the two bombs comes first in the list
    // does not matter, since both are expected to do the same.
    bombs[0]->distanceToBomb = -2;
    RunFor(0.2f);
    // Both bombs go off together and their sounds may be merged into one, so the score of 200 is
    // what proves that there were two blasts.
    EXPECT_GE(Plays("boom"), 1);
    EXPECT_EQ(ScoreManager::score, 200);
    EXPECT_EQ(Health(), 3);

    // A bomb whose object goes while it counts down never blows up; one whose player has gone
    // blows up and hurts no one.
    Fresh();
    BuildLevel(BombAt(2, -3.9f, R"({"timeLeft": 0.5, "distanceToBomb": 3})") + ", " +
               R"({"name": "Holder", "children": [)" +
               BombAt(-2, -3.9f, R"({"timeLeft": 0.5, "distanceToBomb": 3})") + "]}");
    // One frame lets both countdowns start, so the holder and the player are removed from under
    // running bombs.
    Frame();
    // Destroying the parent has to take the child bomb with it, and its countdown too; otherwise
    // the score below would be 200.
    engine::Destroy(FindAny("Holder"));
    engine::Destroy(Object("Player"));
    RunFor(1.0f);
    EXPECT_EQ(ScoreManager::score, 100) << "only the bomb still there";
    EXPECT_EQ(Find<HealthManager>()->GetCurrentHealth(), 3);
}

}  // namespace
}  // namespace starlock::test
