// The grace window after a hit, through the real loop: a player held into a spike bed, a
// crusher that squeezes every step, spikes that kill at once, drowning, and the blink.

#include <string>
#include <vector>

#include "engine/Input.hpp"
#include "engine/SpriteRenderer.hpp"
#include "level/HitBlink.hpp"
#include "support/GameFixture.hpp"

namespace starlock::test {
namespace {

class HitGraceTest : public GameFixture {
protected:
    // The level template's health (its grace window) and a player on a floor whose top is at
    // y = -4.4, with `extra` objects.
    void BuildLevel(const std::string& extra, const std::string& player = "{}") {
        Build(LevelText(R"({"timeLevel": 60})", extra, player));
        RunFor(0.2f);
    }
    // A 1-heart spike bed 3 wide whose left edge is 1.5 right of the player's start.
    static std::string SpikeBed() {
        return R"({"template": "templates/Spikes.json", "name": "Spikes", "position": [3, -4.15],
                   "overrides": {"SpriteRenderer": {"size": [3, 0.5]}, "BoxCollider2D": {"size": [2.9, 0.3]}}})";
    }
    static HealthManager* Health() { return HealthManager::Instance(); }

    // Holds Right for `seconds` and gives the game time of every heart lost.
    std::vector<double> HoldRightAndTimeTheLosses(double seconds) {
        std::vector<double> losses;
        int health = Health()->GetCurrentHealth();
        engine::Input::SetKey(engine::KeyCode::RightArrow, true);
        const double end = engine::Time::time + seconds;
        while (engine::Time::time < end && !Health()->isDead) {
            Frame();
            for (; health > Health()->GetCurrentHealth(); --health) losses.push_back(engine::Time::time);
        }
        engine::Input::SetKey(engine::KeyCode::RightArrow, false);
        return losses;
    }
};

TEST_F(HitGraceTest, APlayerHeldIntoASpikeBedLosesOneHeartPerWindow) {
    struct Case {
        float grace;
        const char* what;
    };
    for (const Case& c : {Case{1.0f, "the level template's window"}, Case{0.0f, "no window"}}) {
        SCOPED_TRACE(c.what);
        Fresh();
        BuildLevel(SpikeBed());
        ASSERT_EQ(Health()->hitGraceTime, 1.0f) << "the level template gives every level its window";
        Health()->hitGraceTime = c.grace;
        const std::vector<double> losses = HoldRightAndTimeTheLosses(4.0);
        const int hits = Plays("dameSfx");
        ASSERT_FALSE(losses.empty()) << "the player never reached the spikes";
        if (c.grace > 0) {
            // Thrown clear and walked straight back in: hits on every return, one heart per window.
            ASSERT_EQ(losses.size(), 3u);
            for (size_t i = 1; i < losses.size(); ++i) {
                EXPECT_GT(losses[i] - losses[i - 1], 0.98) << "heart " << i + 1 << " inside the window";
                EXPECT_LT(losses[i] - losses[i - 1], 2.0) << "the first hit after the window counts";
            }
            EXPECT_GT(hits, 3) << "hits inside the window still throw the player";
        } else {
            // Every hit counts: all three hearts go on the first three touches, well inside 2 s.
            ASSERT_EQ(losses.size(), 3u);
            EXPECT_EQ(hits, 3);
            EXPECT_LT(losses.back() - losses.front(), 2.0);
        }
        Frame();
        EXPECT_TRUE(Health()->isDead);
    }
}

TEST_F(HitGraceTest, SpikesThatKillAtOnceKillInsideTheWindow) {
    // Deadly spikes just left of the player; a 1-heart hit opens the window first.
    BuildLevel(R"({"template": "templates/SpikesDeadly.json", "position": [-2, -4.15]})");
    ASSERT_TRUE(Health()->HurtPlayer(1));
    ASSERT_GT(Health()->HitGraceLeft(), 0.9f);
    engine::Input::SetKey(engine::KeyCode::LeftArrow, true);
    int frames = 0;
    while (Health()->GetCurrentHealth() > 0 && frames++ < 60) Frame();
    engine::Input::SetKey(engine::KeyCode::LeftArrow, false);
    ASSERT_LT(frames, 60) << "the player never reached the deadly spikes";
    EXPECT_GT(Health()->HitGraceLeft(), 0.0f) << "reached them inside the window";
    Frame();
    EXPECT_TRUE(Health()->isDead);
}

TEST_F(HitGraceTest, InsideTheWindowOnlyHitsOfTheWholeHealthAndDrowningTakeHearts) {
    struct Case {
        const char* what;
        int damage;
        bool drain;
        int healthAfter;  // from 2 hearts, inside the window of the first hit
    };
    const std::vector<Case> cases = {
        {"a 1-heart hit", 1, false, 2},
        {"a hit of every heart but one", 2, false, 2},
        {"a hit of the whole health", 3, false, -1},
        {"a drowning step", 1, true, 1},
        {"a hit of nothing", 0, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        BuildLevel("");
        Health()->HurtPlayer(1);
        RunFor(0.5f);
        if (c.drain)
            Health()->DrainHealth(c.damage);
        else
            EXPECT_EQ(Health()->HurtPlayer(c.damage), c.healthAfter != 2);
        EXPECT_EQ(Health()->GetCurrentHealth(), c.healthAfter);
    }
}

TEST_F(HitGraceTest, OnlyAHitThatCountsOpensAWindow) {
    // Two solid walls on the crusher layer close around the player: the player's CollisionDetect
    // finds them every physics step, which took all three hearts in three steps. (No knock-back
    // speed, so that the player stays in their grip.)
    BuildLevel(R"({"name": "JawLeft", "layer": 13, "position": [-0.43, -1.4], "components": [
                     {"type": "BoxCollider2D", "fields": {"size": [0.04, 6]}}]},
                  {"name": "JawRight", "layer": 13, "position": [0.43, -1.4], "components": [
                     {"type": "BoxCollider2D", "fields": {"size": [0.04, 6]}}]})",
               R"({"knockback": 0})");
    EXPECT_EQ(Health()->GetCurrentHealth(), 2) << "squeezed since the first step";
    RunFor(0.75f);
    EXPECT_EQ(Health()->GetCurrentHealth(), 2) << "every step a hit, one heart per window";
    EXPECT_GT(Plays("dameSfx"), 3) << "squeezed all along";
    RunFor(0.2f);  // 1.15 s after the first hit
    EXPECT_EQ(Health()->GetCurrentHealth(), 1);
    RunFor(1.0f);
    EXPECT_TRUE(Health()->isDead);
}

TEST_F(HitGraceTest, TheSpriteBlinksOnGameTimeAndShowsAgainWhenTheWindowEnds) {
    BuildLevel("");
    HitBlink* blink = Find<HitBlink>();
    ASSERT_NE(blink, nullptr) << "the player template blinks";
    engine::SpriteRenderer* sprite = blink->GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    EXPECT_FALSE(blink->IsFaint());

    Health()->HurtPlayer(1);
    Frame();
    EXPECT_TRUE(blink->IsFaint()) << "a hit shows at once";
    EXPECT_LT(sprite->color.a, 0.5f);
    int changes = 0;
    bool last = blink->IsFaint();
    for (int i = 0; i < 30; ++i) {  // half a second
        Frame();
        if (blink->IsFaint() != last) ++changes, last = blink->IsFaint();
    }
    EXPECT_GE(changes, 4);
    EXPECT_LE(changes, 6);

    // Paused: the window does not run down and the blink holds.
    const float left = Health()->HitGraceLeft();
    engine::Time::timeScale = 0;
    RunFor(2.0f);
    EXPECT_EQ(Health()->HitGraceLeft(), left);
    EXPECT_EQ(blink->IsFaint(), last);
    engine::Time::timeScale = 1;

    RunFor(0.6f);
    EXPECT_EQ(Health()->HitGraceLeft(), 0.0f);
    EXPECT_FALSE(blink->IsFaint());
    EXPECT_EQ(sprite->color.a, 1.0f);
}

}  // namespace
}  // namespace starlock::test
