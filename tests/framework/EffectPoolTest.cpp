// The effect pool through a real scene: star pickups made from the level's star template, whose
// sparkle (a particle burst with a DeadEffect) is made ahead, shown at each pickup and put back
// to rest when spent.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/ParticleSystem.hpp"
#include "engine/Transform.hpp"
#include "framework/EffectPool.hpp"
#include "support/GameFixture.hpp"

namespace starlock::test {
namespace {

// The template path is also the key by which the pool counts and hands out its copies.
constexpr const char* kSparkle = "templates/StarSparkle.json";

// Works on a scene where each star brings one resting sparkle, so tests start with three at rest.
// Gravity is off for the player, which keeps it at the stars' height until a test moves it.
class EffectPoolTest : public GameFixture {
protected:
    // Three stars at x = 2, 4, 6 and a floating player.
    void SetUp() override {
        GameFixture::SetUp();
        Build(R"({"objects": [)" + AudioObject() + R"(,
            {"name": "Player", "tag": "Player", "position": [0, 0], "components": [
                {"type": "Rigidbody2D", "fields": {"gravityScale": 0}}, {"type": "CircleCollider2D", "fields": {"radius": 0.3}},
                {"type": "PlayerController"}]},
            {"template": "templates/Star.json", "name": "StarA", "position": [2, 0], "overrides": {"CoinPickup": {"CoinID": 1}}},
            {"template": "templates/Star.json", "name": "StarB", "position": [4, 0], "overrides": {"CoinPickup": {"CoinID": 2}}},
            {"template": "templates/Star.json", "name": "StarC", "position": [6, 0], "overrides": {"CoinPickup": {"CoinID": 3}}}
        ]})");
        Step(2);
    }
    // Places the player directly at x, without passing the points between, then runs three frames
    // for the pickup to take effect. With stars two units apart, one call collects one star.
    void MovePlayer(float x) {
        Find("Player")->transform()->SetPosition({x, 0, 0});
        Step(3);
    }
    // Every sparkle copy in the world, shown or resting.
    static std::set<engine::GameObject*> Sparkles() {
        // Returns pointers, so comparing two results shows whether the very same objects survive,
        // not merely the same number. Copies are recognised by object name, and those already
        // marked for destruction are left out.
        std::set<engine::GameObject*> found;
        engine::World::Current()->ForEachObject([&](engine::GameObject* go) {
            if (go->name == "StarSparkle" && !go->IsDestroying()) found.insert(go);
        });
        return found;
    }
    // The object must carry a ParticleSystem, as the result of GetComponent is used unchecked.
    static int Burst(engine::GameObject* go) {
        return go->GetComponent<engine::ParticleSystem>()->particleCount();
    }
};

TEST_F(EffectPoolTest, EachStarsSparkleIsMadeAheadShownAtThePickupAndRestsWhenSpent) {
    const auto made = Sparkles();
    ASSERT_EQ(made.size(), 3u) << "one resting sparkle per star, made while the level loaded";
    EXPECT_EQ(EffectPool::Resting(kSparkle), 3);
    for (engine::GameObject* s : made) {
        EXPECT_FALSE(s->activeSelf());
        EXPECT_EQ(s->transform()->parent(), nullptr) << "a resting copy sits at the top of the scene";
        EXPECT_EQ(Burst(s), 0) << "a resting copy has never played";
    }

    MovePlayer(2);
    // Find passes over inactive objects, so with two copies still resting it returns the one on
    // show, and later null once that one rests too.
    engine::GameObject* shown = Find("StarSparkle");
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(made.count(shown)) << "a made copy is shown, no new object";
    EXPECT_EQ(shown->transform()->position().x, 2.0f) << "where the star was";
    EXPECT_EQ(Burst(shown), 18) << "the burst plays on showing";
    EXPECT_EQ(EffectPool::Resting(kSparkle), 2);

    // Slightly more than the effect's one second, leaving a few frames for the copy to be put
    // back.
    StepSeconds(1.1);
    EXPECT_EQ(Find("StarSparkle"), nullptr) << "spent after its second";
    EXPECT_FALSE(shown->activeSelf());
    EXPECT_FALSE(shown->IsDestroying()) << "it rests instead of being destroyed";
    EXPECT_EQ(Burst(shown), 0) << "its particles go with it";
    EXPECT_EQ(EffectPool::Resting(kSparkle), 3);

    // The copy that rested last is shown next: its burst plays again, and its removal starts
    // again though its Start ran only once.
    MovePlayer(4);
    EXPECT_EQ(Find("StarSparkle"), shown);
    EXPECT_EQ(shown->transform()->position().x, 4.0f);
    EXPECT_EQ(Burst(shown), 18);
    StepSeconds(1.1);
    EXPECT_FALSE(shown->activeSelf());
    EXPECT_EQ(EffectPool::Resting(kSparkle), 3);
    EXPECT_EQ(Sparkles(), made) << "no copy was made or destroyed in play";
}

TEST_F(EffectPoolTest, MoreShownAtOnceThanMadeAheadMakesNewCopiesThatRestToo) {
    std::set<engine::GameObject*> shown;
    // The first three calls use up the resting copies and the last two must create their own. A
    // set of five distinct pointers proves that no copy was handed out twice while still on show.
    for (int i = 0; i < 5; ++i) shown.insert(EffectPool::Show(kSparkle, {float(i), 5, 0}, {}));
    EXPECT_EQ(shown.size(), 5u) << "two new copies beyond the three resting";
    EXPECT_EQ(EffectPool::Resting(kSparkle), 0);
    Step(1);
    for (engine::GameObject* s : shown) EXPECT_EQ(Burst(s), 18);
    StepSeconds(1.1);
    // The pool keeps its extra copies: it grows from three to five and does not shrink back.
    EXPECT_EQ(EffectPool::Resting(kSparkle), 5);
    EXPECT_EQ(Sparkles().size(), 5u);
}

TEST_F(EffectPoolTest, OnlyItsOwnShownCopiesGoBackAndASceneLoadForgetsThem) {
    engine::GameObject* copy = EffectPool::Show(kSparkle, {}, {});
    ASSERT_NE(copy, nullptr);
    // Rest reports whether it took the object. A second call on the same copy must be refused, or
    // one object would be listed twice and could be shown in two places at once.
    EXPECT_TRUE(EffectPool::Rest(copy));
    EXPECT_FALSE(EffectPool::Rest(copy)) << "already resting";
    EXPECT_FALSE(EffectPool::Rest(Find("Player"))) << "not one of the pool's";
    // A refused object is left untouched, so a caller can use the false result to deal with it in
    // another way.
    EXPECT_TRUE(Find("Player")->activeSelf());
    EXPECT_EQ(EffectPool::Show("templates/NoSuchEffect.json", {}, {}), nullptr);
    // Showing and resting one copy goes from 3 to 2 and back to 3; the failed Show and the refused
    // Rest calls change nothing.
    EXPECT_EQ(EffectPool::Resting(kSparkle), 3);

    // The copies belong to the scene and die with it, so the pool has to drop its pointers as
    // well. The Show that follows would otherwise hand out a freed object.
    LoadAsScene(R"({"name": "tests/Empty", "objects": []})");
    EXPECT_EQ(EffectPool::Resting(kSparkle), 0) << "the scene's copies went with it";
    engine::GameObject* fresh = EffectPool::Show(kSparkle, {1, 1, 0}, {});
    ASSERT_NE(fresh, nullptr) << "a new copy in the new scene";
    EXPECT_TRUE(fresh->activeInHierarchy());
}

}  // namespace
}  // namespace starlock::test
