// Health, the hazards that take it, and the one death that follows, through the real loop.

#include <cmath>
#include <string>
#include <vector>

#include "engine/Image.hpp"
#include "meta/GameData.hpp"
#include "support/GameFixture.hpp"

namespace starlock::test {
namespace {

class HealthTest : public GameFixture {
protected:
    // A level with hazards placed away from the player's start at (0, -3.77).
    void BuildHazards() {
        Build(LevelText(R"({"timeLevel": 60})", R"(
            {"name": "Spikes", "position": [5, -4.25], "components": [
                {"type": "BoxCollider2D", "fields": {"size": [2, 0.3]}},
                {"type": "HurtPlayerOnContact", "fields": {"damageToGive": 1}}]},
            {"name": "Saw", "position": [-5, 0], "components": [
                {"type": "CircleCollider2D", "fields": {"radius": 0.5, "isTrigger": true}},
                {"type": "HurtPlayerOnContactTrigger", "fields": {"damageToGive": 2}}]},
            {"name": "Water", "position": [-8, -4.25], "components": [
                {"type": "BoxCollider2D", "fields": {"size": [2, 0.3]}},
                {"type": "DiePlayerOnWater", "fields": {"damageToGive": 1}}]})"));
        // Every hit counts here, as with no grace window after a hit (HitGraceTest covers it).
        EveryHitCounts();
        RunFor(0.2f);
    }
    void Step() { _engine->Frame(engine::Time::fixedDeltaTime); }
    HealthManager* Health() const { return Find<HealthManager>(); }
    float Bar() const { return Health()->visualHealth->fillAmount; }
};

TEST_F(HealthTest, TwoHitsEaseTheBarToOneThirdAndTheThirdStartsOneDeath) {
    BuildHazards();
    HealthManager* health = Health();
    EXPECT_EQ(health->GetCurrentHealth(), 3);
    EXPECT_NEAR(Bar(), 1.0f, 1e-3f);
    health->HurtPlayer(1);
    health->HurtPlayer(1);
    Frame();
    EXPECT_GT(Bar(), 0.34f);  // easing, not a jump
    EXPECT_LT(Bar(), 0.99f);
    RunFor(2.0f);
    EXPECT_NEAR(Bar(), 1.0f / 3.0f, 1e-3f);
    EXPECT_FALSE(health->isDead);
    EXPECT_TRUE(Level()->isGameRunning);

    health->HurtPlayer(1);
    EXPECT_FALSE(health->isDead);  // tested on the next frame
    Frame();
    EXPECT_TRUE(health->isDead);
    EXPECT_FALSE(Level()->isGameRunning);
    // The game-over page and its sound come after a delay of 0.7 s, so one second covers the whole
    // sequence and leaves time for a wrongly started second death to show.
    RunFor(1.0f);
    EXPECT_EQ(Plays("splat"), 1);
    EXPECT_EQ(Plays("deadSfx"), 1);
    EXPECT_EQ(Page(), "GameOverPage");
}

// The health expected during the frame is 3 minus the sum of the hits, with no lower limit: 2 + 2
// + 2 gives -3. The limit of 0 is applied only in the next frame.
struct BurstCase {
    std::vector<int> hits;  // all in one frame
    int healthDuringFrame;
};

TEST_F(HealthTest, SeveralHitsInOneFrameCostSeveralHeartsButStartOneDeath) {
    const std::vector<BurstCase> cases = {{{5}, -2}, {{1, 1, 1}, 0}, {{2, 2, 2}, -3}, {{3}, 0}};
    for (const BurstCase& c : cases) {
        SCOPED_TRACE("hits " + std::to_string(c.hits.size()) + " first " + std::to_string(c.hits[0]));
        Fresh();
        BuildHazards();
        for (int h : c.hits) Health()->HurtPlayer(h);
        EXPECT_EQ(Health()->GetCurrentHealth(), c.healthDuringFrame);
        Frame();
        EXPECT_EQ(Health()->GetCurrentHealth(), 0);
        EXPECT_TRUE(Health()->isDead);
        Health()->HurtPlayer(1);  // hits while dead still count, but start nothing new
        RunFor(1.0f);
        EXPECT_EQ(Plays("splat"), 1);
        // Four lives remain after one hit of 5 just as after three hits of 2, because a life is
        // paid for a death and not for a hit.
        EXPECT_EQ(Find<engine::LivesStore>()->Lives(), 4);
    }
}

TEST_F(HealthTest, SpikesHurtAndThrowThePlayerAwayWithTheDamageSound) {
    BuildHazards();
    Player()->transform()->SetPosition({4.2f, -3.2f, 0});  // drops onto the left part of the spikes
    // The count limits the wait to about 60 frames, so a contact that never comes fails the next
    // check and does not hang the test. Stopping at the first lost heart also reads the state
    // before a second contact can add damage.
    int frames = 0;
    while (Health()->GetCurrentHealth() == 3 && frames++ < 60) Frame();
    EXPECT_EQ(Health()->GetCurrentHealth(), 2);
    EXPECT_EQ(Plays("dameSfx"), 1);
    EXPECT_TRUE(Player()->knockFromRight);  // the spikes' centre is right of the player
    EXPECT_GT(Player()->knockbackCounter, 0.0f);
    // The contact only sets the direction and the counter. The push shows in the velocity after
    // another step, to the left because the spikes' centre at 5 is right of the player at 4.2.
    Step();
    EXPECT_LT(Player()->rigidBody->velocity().x, 0.0f);
}

TEST_F(HealthTest, TriggerHazardHurtsOnEntry) {
    BuildHazards();
    Player()->transform()->SetPosition({-5.4f, 0, 0});  // left of the saw: thrown to the left
    RunFor(0.1f);
    // The saw takes 2 of 3 hearts once. A hit repeated while the player stays inside would not
    // leave 1.
    EXPECT_EQ(Health()->GetCurrentHealth(), 1);
    EXPECT_EQ(Plays("dameSfx"), 1);
    EXPECT_TRUE(Player()->knockFromRight);
}

TEST_F(HealthTest, WaterTakesHeartsWithoutSoundOrKnockBack) {
    BuildHazards();
    // Set to true beforehand so that the false expected below must have been written by the
    // contact and is not just the starting value.
    Player()->knockFromRight = true;
    Player()->transform()->SetPosition({-8, -3.2f, 0});
    int frames = 0;
    while (Health()->GetCurrentHealth() == 3 && frames++ < 60) Frame();
    EXPECT_EQ(Health()->GetCurrentHealth(), 2);
    EXPECT_FALSE(Player()->knockFromRight);
    EXPECT_EQ(Player()->knockbackCounter, 0.0f);
    EXPECT_EQ(Plays("dameSfx"), 0);
}

TEST_F(HealthTest, ContactsWithAnythingButThePlayerDoNothing) {
    BuildHazards();
    // The second Build adds to the hazard level and does not replace it, since the health manager
    // read below comes from the first. The spikes meet a crate and an untagged object named
    // Player, and the saw meets an enemy and a tagged object with another name.
    Build(R"({"objects": [
        {"name": "Crate", "position": [5, -3], "components": [
            {"type": "Rigidbody2D"}, {"type": "BoxCollider2D", "fields": {"size": [0.8, 0.8]}}]},
        {"name": "Enemy", "position": [-5, 0], "components": [
            {"type": "Rigidbody2D", "fields": {"gravityScale": 0}},
            {"type": "CircleCollider2D", "fields": {"radius": 0.3}}]},
        {"name": "Player", "position": [5.5, -3], "components": [
            {"type": "Rigidbody2D"}, {"type": "BoxCollider2D", "fields": {"size": [0.5, 0.5]}}]},
        {"name": "Decoy", "tag": "Player", "position": [-5, 0.2], "components": [
            {"type": "Rigidbody2D", "fields": {"gravityScale": 0}},
            {"type": "CircleCollider2D", "fields": {"radius": 0.3}}]}]})");
    // Only the object both named and tagged "Player" is the player: lookalikes are ignored too.
    RunFor(1.0f);
    EXPECT_EQ(Health()->GetCurrentHealth(), 3);
    EXPECT_EQ(Plays("dameSfx"), 0);
}

// The bar is the expected share of the stored maximum, so it is full for 5 as well as for 1.
struct MaxCase {
    int stored;
    int health;
    float bar;
};

TEST_F(HealthTest, MaximumComesFromTheStoredHearts) {
    // A stored 0 or less (a hand-edited store) reads as one heart, so the level can still be won.
    const std::vector<MaxCase> cases = {{5, 5, 1.0f}, {1, 1, 1.0f}, {0, 1, 1.0f}, {-4, 1, 1.0f}};
    for (const MaxCase& c : cases) {
        SCOPED_TRACE("stored " + std::to_string(c.stored));
        Fresh();
        GameData::SetHeathPlayer(c.stored);
        BuildHazards();
        RunFor(2.0f);
        EXPECT_FALSE(std::isnan(Bar()));
        EXPECT_NEAR(Bar(), c.bar, 1e-3f);
        EXPECT_EQ(Health()->GetCurrentHealth(), c.health);
    }
}

}  // namespace
}  // namespace starlock::test
