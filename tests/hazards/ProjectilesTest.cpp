// Projectiles from the content pool hurt once and vanish on walls; drop lines and stone makers
// keep going without growing the level; stakes rise one after another.

#include <string>
#include <vector>

#include "engine/Log.hpp"
#include "engine/Rigidbody2D.hpp"
#include "engine/Transform.hpp"
#include "framework/EffectPool.hpp"
#include "hazards/Arrow.hpp"
#include "hazards/BulletUp.hpp"
#include "hazards/ContentMgr.hpp"
#include "hazards/HazardScene.hpp"
#include "hazards/SpawnObj.hpp"
#include "hazards/SpawnStone.hpp"

namespace starlock::test {

using namespace engine;
namespace {

// Takes projectiles from the content pool, by hand or through droppers, and checks how they fly,
// what ends them and how many copies exist. Each test joins JSON text for the pool, walls and
// droppers into a level, and runs it briefly before asking the pool for anything. A projectile
// that ends is switched off and kept for reuse, so an inactive object is the sign of its end, and
// a pointer from GetItem may later stand for another shot. Stones and stakes follow in a fixture
// of their own, without a pool.
class ProjectileTest : public HazardFixture {
protected:
    // The extra fields are pasted directly before "contents", so a non-empty text must end with a
    // comma, as the maxCopies one does.
    static std::string PoolObject(const std::string& extraFields = "") {
        return R"({"name": "Pool", "components": [{"type": "ContentMgr", "fields": {)" + extraFields +
               R"("contents": [
            {"itemType": "Arrow", "go": "templates/Arrow.json"},
            {"itemType": "BulletUp", "go": "templates/BulletUp.json"}]}}]})";
    }
    // Asked for at each call and not kept, because a test that rebuilds its level gets another
    // pool.
    ContentMgr* Pool() const { return ContentMgr::Instance(); }
    void MovePlayer(float x, float y) {
        Player()->transform()->SetPosition({x, y, 0});
        Player()->rigidBody->SetVelocity({0, 0});
    }
    // The wall is 0.5 wide and 20 high around y = 0, so for x = -4 its right face is at -3.75 and
    // it reaches from y = -10 to 10. Apart from its place only the layer differs between walls, so
    // the layer decides what ends on it.
    static std::string Wall(float x, int layer) {
        return R"({"name": "Wall", "layer": )" + std::to_string(layer) + R"(, "position": [)" +
               std::to_string(x) +
               R"(, 0], "components": [{"type": "BoxCollider2D", "fields": {"size": [0.5, 20]}}]})";
    }
};

TEST_F(ProjectileTest, ArrowFliesAtItsSpeedAndFallsUnderGravity) {
    BuildLevel(PoolObject());
    RunFor(0.1f);
    GameObject* go = Pool()->GetItem("Arrow", {0, 3, 0});
    ASSERT_NE(go, nullptr);
    go->GetComponent<Arrow>()->speed = 30;
    go->GetComponent<Rigidbody2D>()->gravityScale = 1;
    const float x0 = go->transform()->position().x;
    // At 30 units a second, 0.2 s makes 6 units to the left, the way an arrow flies unless
    // rightDir is set. The tolerance of 0.65 is about 0.02 s of flight.
    StepSeconds(0.2);
    Rigidbody2D* body = go->GetComponent<Rigidbody2D>();
    EXPECT_NEAR(body->velocity().x, -30.0f, 1e-3f);
    // The fall has to build up over the steps. An arrow that rewrote its whole velocity each time,
    // as the bullet does, would never get past -1.
    EXPECT_LT(body->velocity().y, -1.0f) << "gravity still pulls it";
    EXPECT_NEAR(go->transform()->position().x - x0, -6.0f, 0.65f);
}

TEST_F(ProjectileTest, BulletFliesAtFortyFiveDegreesWhateverGravityDoes) {
    BuildLevel(PoolObject());
    RunFor(0.1f);
    // The sign turns both parts of the velocity together: 4 flies up and to the right, -4 down and
    // to the left.
    for (float speed : {4.0f, -4.0f}) {
        GameObject* go = Pool()->GetItem("BulletUp", {0, 2, 0});
        ASSERT_NE(go, nullptr);
        go->GetComponent<BulletUp>()->speed = speed;
        go->GetComponent<Rigidbody2D>()->gravityScale = 1;
        StepSeconds(0.1);
        // Set before each physics step; the step's own gravity is all that is left of it.
        EXPECT_NEAR(go->GetComponent<Rigidbody2D>()->velocity().x, speed, 1e-3f);
        EXPECT_NEAR(go->GetComponent<Rigidbody2D>()->velocity().y, speed, 0.25f);
        Pool()->Despaw(go, 0);
    }
}

TEST_F(ProjectileTest, AnArrowFromAboveLeftHurtsOnceKnocksDownAndGoesBackToThePool) {
    BuildLevel(PoolObject());
    RunFor(0.2f);
    // Above (the player's origin is at y = -3.77, its round body below that) and to the left,
    // flying right into it.
    GameObject* go = Pool()->GetItem("Arrow", {-1.2f, -3.72f, 0});
    ASSERT_NE(go, nullptr);
    go->GetComponent<Arrow>()->rightDir = true;
    // The arrow starts only 0.05 above the player's origin, -3.72 against -3.77. Without gravity
    // it keeps that height until it hits; with it, the arrow could sink below the origin and no
    // longer count as coming from above.
    go->GetComponent<Rigidbody2D>()->gravityScale = 0;
    StepSeconds(0.5);
    EXPECT_EQ(Hearts(), 2) << "one heart, once";
    EXPECT_EQ(Plays("dameSfx"), 1);
    EXPECT_FALSE(Player()->knockFromRight) << "the arrow came from the left";
    EXPECT_TRUE(Player()->knockFromUp) << "the arrow came from above";
    EXPECT_FALSE(go->activeSelf());
    EXPECT_EQ(Pool()->FreeCount("Arrow"), 1);
    // By now the burst may be resting in its pool or still showing, so both are added up: 1 + 0 or
    // 0 + 1. The name is checked for null before its active state is read.
    EXPECT_EQ(
        EffectPool::Resting("templates/Blood.json") + (FindAny("Blood") && FindAny("Blood")->activeSelf()), 1)
        << "one blood burst where it ended";
}

TEST_F(ProjectileTest, ArrowsEndOnProjectileWallsAndBoxesBulletsOnlyOnBoxes) {
    struct Case {
        const char* key;
        int layer;
        bool ends;
    };
    // Layer 12 ends both kinds and layer 31 the arrow only. The arrow on layer 0 is the
    // counter-check that a collider in the way is not enough.
    const std::vector<Case> cases = {{"Arrow", 31, true},
                                     {"Arrow", 12, true},
                                     {"Arrow", 0, false},
                                     {"BulletUp", 31, false},
                                     {"BulletUp", 12, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " on layer " + std::to_string(c.layer));
        Fresh();
        BuildLevel(PoolObject() + ", " + Wall(-4, c.layer));
        RunFor(0.1f);
        GameObject* go = Pool()->GetItem(c.key, {-2, 2, 0});
        ASSERT_NE(go, nullptr);
        // The arrow flies left by itself, but the bullet needs a negative speed to reach the wall.
        // From x = -2 to the face at -3.75 it takes about 0.44 s, well within the second that is
        // run. A bullet that passes through has then sunk from y = 2 to about -2, still above the
        // floor at -4.4.
        if (auto* bullet = go->GetComponent<BulletUp>()) bullet->speed = -4;
        go->GetComponent<Rigidbody2D>()->gravityScale = 0;
        StepSeconds(1.0);
        EXPECT_EQ(!go->activeSelf(), c.ends);
        EXPECT_EQ(Hearts(), 3);
    }
}

TEST_F(ProjectileTest, AProjectileThatMeetsNothingEndsWhenItsLifetimeRunsOutAndAgainOnReuse) {
    BuildLevel(PoolObject());
    RunFor(0.1f);
    for (int use = 0; use < 2; ++use) {
        SCOPED_TRACE(use);
        GameObject* go = Pool()->GetItem("Arrow", {0, 5, 0});
        ASSERT_NE(go, nullptr);
        // GetItem has already woken the copy, so its first countdown began with the old lifetime.
        // Changing the field is not enough; the countdown has to be started again.
        go->GetComponent<Arrow>()->lifetime = 1;
        go->GetComponent<Arrow>()->OnEnable();  // the new lifetime from now
        go->GetComponent<Rigidbody2D>()->gravityScale = 0;
        StepSeconds(0.9);
        EXPECT_TRUE(go->activeSelf());
        // The two waits bracket the lifetime of 1 s: still flying at 0.9, gone at 1.1. The second
        // pass shows that a reused copy gets a full lifetime and not the rest of an old one.
        StepSeconds(0.2);
        EXPECT_FALSE(go->activeSelf());
        EXPECT_EQ(Pool()->CopyCount("Arrow"), 1) << "the same copy each time";
    }
}

TEST_F(ProjectileTest, DropLineDropsAnywhereOnItsLineWhicheverWayItsEndsLie) {
    // The first end lies to the right of the second, at 2 against -2, so a range taken as given
    // would run backwards.
    BuildLevel(PoolObject() + R"(,
        {"id": "a", "name": "A", "position": [2, 6]},
        {"id": "b", "name": "B", "position": [-2, 9]},
        {"name": "Line", "components": [{"type": "SpawnObj", "fields": {"pos1": "#a", "pos2": "#b",
            "time": 0.1, "arrow": "BulletUp", "maxAlive": 100}}]})");
    // The bounds start crossed, so the first position seen replaces both.
    float lo = 10, hi = -10;
    for (int i = 0; i < 40; ++i) {
        StepSeconds(0.1);
        ContentMgr* pool = Pool();
        // There may be no object to look at, in which case this sample is skipped.
        if (GameObject* z = pool->zObj.Get()) {
            lo = std::min(lo, z->transform()->position().x);
            hi = std::max(hi, z->transform()->position().x);
        }
    }
    EXPECT_GE(lo, -2.0f - 1.0f);  // a bullet flies on a little after it is dropped
    // Together with the next check this asks for drops in both outer quarters of the line. An even
    // spread would miss one given quarter in 40 drops about once in 100,000 runs, while a line
    // that kept to one end or the middle fails.
    EXPECT_LT(lo, -1.0f);
    EXPECT_GT(hi, 1.0f);
    EXPECT_GE(Find<SpawnObj>()->RandomPosition().x, -2.0f);
    EXPECT_LE(Find<SpawnObj>()->RandomPosition().x, 2.0f);
    // The height is that of pos1, not a value between 6 and 9. Each of these calls draws a new
    // position.
    EXPECT_FLOAT_EQ(Find<SpawnObj>()->RandomPosition().y, 6.0f);
}

TEST_F(ProjectileTest, ADropLineWithAZeroIntervalOrABadKeyNeverRunsAway) {
    BuildLevel(PoolObject() + R"(,
        {"id": "a", "name": "A", "position": [-2, 30]},
        {"name": "Fast", "components": [{"type": "SpawnObj", "fields": {"pos1": "#a", "pos2": "#a",
            "time": 0, "arrow": "BulletUp", "maxAlive": 5}}]},
        {"name": "Unknown", "components": [{"type": "SpawnObj", "fields": {"pos1": "#a", "time": 0,
            "arrow": "Nothing"}}]},
        {"name": "Empty", "components": [{"type": "SpawnObj", "fields": {"pos1": "#a", "time": 0,
            "arrow": ""}}]})");
    // Frames are run singly here because a dropper that tried to catch up on an interval of 0
    // would make its whole allowance of 5 at once, and a later count could not tell that from a
    // steady build-up.
    Frame();
    Frame();
    EXPECT_LE(Pool()->CopyCount("BulletUp"), 1) << "one drop a frame at most";
    RunFor(2.0f);
    EXPECT_EQ(Object("Fast")->GetComponent<SpawnObj>()->AliveCount(), 5) << "capped";
    // As many copies as are alive: the cap stops new ones from being made, not just from being
    // counted.
    EXPECT_EQ(Pool()->CopyCount("BulletUp"), 5);
    EXPECT_EQ(Log::Count("SpawnObj on 'Unknown': the content pool hands out nothing for 'Nothing'"), 1);
    EXPECT_EQ(Log::Count("SpawnObj on 'Empty': the content pool hands out nothing for ''"), 1);
}

TEST_F(ProjectileTest, AnArrowLevelRunForMinutesKeepsItsPoolFlat) {
    // A drop line of arrows onto a projectile wall: every arrow ends and is used again.
    BuildLevel(PoolObject() + ", " + Wall(-6, 31) + R"(,
        {"id": "a", "name": "A", "position": [-1, 1]},
        {"id": "b", "name": "B", "position": [3, 1]},
        {"name": "Line", "components": [{"type": "SpawnObj", "fields": {"pos1": "#a", "pos2": "#b",
            "time": 0.25, "arrow": "Arrow"}}]})");
    // At one drop every 0.25 s this is about 80 arrows, so a limit of 8 copies can only hold if
    // ended arrows are used again.
    RunFor(20.0f);
    const int copies = Pool()->CopyCount("Arrow");
    EXPECT_GT(copies, 0);
    EXPECT_LE(copies, 8);
    RunFor(100.0f);
    EXPECT_LE(Pool()->CopyCount("Arrow"), 8) << "never more than the line keeps out";
    // One more copy is allowed because drops fall at random places: from x = -1 an arrow has 4.75
    // units to the wall's face, from x = 3 it has 8.75, so the number in flight varies a little.
    EXPECT_LE(Pool()->CopyCount("Arrow") - copies, 1) << "the pool settles in the first seconds";
    EXPECT_EQ(Hearts(), 3);
}

TEST_F(ProjectileTest, PoolCapsEachKeyWithOneWarning) {
    BuildLevel(PoolObject(R"("maxCopies": 3, )"));
    RunFor(0.1f);
    std::vector<GameObject*> out;
    for (int i = 0; i < 5; ++i) out.push_back(Pool()->GetItem("BulletUp", {0, 30, 0}));
    EXPECT_NE(out[2], nullptr);
    EXPECT_EQ(out[3], nullptr);
    EXPECT_EQ(out[4], nullptr);
    // Two requests were refused, the fourth and the fifth, yet the text is logged once.
    EXPECT_EQ(Log::Count("ContentMgr: 'BulletUp' already has 3 copies out (maxCopies); no more are made"), 1);
    Pool()->Despaw(out[0], 0);
    // All three allowed copies exist, but the cap limits the making of copies, not the handing out
    // of a free one.
    EXPECT_EQ(Pool()->GetItem("BulletUp", {0, 30, 0}), out[0]) << "a given-back copy is handed out again";
}

// Gives its object back to the pool from its own activation, from activation `from` on.
class GivesItselfBack final : public Behaviour {
public:
    static void Describe(Fields<GivesItselfBack>& f) { f("from", &GivesItselfBack::from); }
    // Activation happens inside GetItem, so the object is given back before that call has
    // returned. The count lives on the pooled copy and goes on across reuses: with from = 2 the
    // first activation passes and the second gives back.
    void OnEnable() override {
        if (++enables >= from) FindObjectOfType<ContentMgr>()->Despaw(gameObject(), 0);
    }
    int from = 2;
    int enables = 0;
};

TEST_F(ProjectileTest, ACopyThatGivesItselfBackWhileWakingIsNotHandedOut) {
    // The type must be known by name before the level is built, since the templates refer to it by
    // that name.
    Registry::Instance().Register<GivesItselfBack>("GivesItselfBack");
    testsupport::WriteFile(
        _dir / "Shy.json",
        R"({"name": "Shy", "components": [{"type": "GivesItselfBack", "fields": {"from": 2}}]})");
    testsupport::WriteFile(
        _dir / "Shyer.json",
        R"({"name": "Shyer", "components": [{"type": "GivesItselfBack", "fields": {"from": 1}}]})");
    Build(R"({"objects": [{"name": "Pool", "components": [{"type": "ContentMgr", "fields": {"contents": [
        {"itemType": "Shy", "go": ")" +
          (_dir / "Shy.json").string() + R"("}, {"itemType": "Shyer", "go": ")" +
          (_dir / "Shyer.json").string() + R"("}]}}]}]})");
    Frame();
    // Woken again from the pool, it goes straight back.
    GameObject* first = Pool()->GetItem("Shy");
    ASSERT_NE(first, nullptr);
    Pool()->Despaw(first, 0);
    EXPECT_EQ(Pool()->GetItem("Shy"), nullptr) << "it went straight back: not handed out";
    // The copy is free exactly once: neither lost by the refused request nor entered twice.
    EXPECT_EQ(Pool()->FreeCount("Shy"), 1);
    EXPECT_FALSE(first->activeSelf());
    // A new copy that goes back from its first activation is kept under its own key.
    EXPECT_EQ(Pool()->GetItem("Shyer"), nullptr);
    // It went back during its very first activation, so the pool has to know its key before waking
    // it, not after.
    EXPECT_EQ(Pool()->FreeCount("Shyer"), 1);
    EXPECT_EQ(Pool()->FreeCount(""), 0);
}

class StoneTest : public HazardFixture {};

TEST_F(StoneTest, StonesComeAtTheirIntervalBreakOnDangersAndStopAtTheCap) {
    BuildLevel(R"(
        {"id": "spawn", "name": "Chute", "position": [6, 2]},
        {"name": "Maker", "components": [{"type": "SpawnStone", "fields": {"stoneFly": "templates/StoneFly.json",
            "spawn": "#spawn", "time": 1, "maxAlive": 3}}]},
        {"name": "Spikes", "tag": "Dangers", "position": [6, -4.2], "components": [
            {"type": "BoxCollider2D", "fields": {"size": [2, 0.4]}}]})");
    auto* maker = Find<SpawnStone>();
    StepSeconds(0.9);
    EXPECT_EQ(maker->AliveCount(), 0);
    StepSeconds(0.2);
    EXPECT_EQ(maker->AliveCount(), 1) << "the first stone after one second";
    StepSeconds(1.0);
    // At about 2.1 s two stones have been made. The count is still 1 because a broken stone no
    // longer counts, which also frees its place under the cap.
    EXPECT_EQ(maker->AliveCount(), 1) << "the first one broke on the spikes as the second came";
    // Without the spikes the stones stay, and the maker stops at its cap.
    Destroy(Object("Spikes"));
    // Six seconds at one stone a second would bring about six more, so there is ample time to
    // overrun a cap of 3 if it did not hold.
    StepSeconds(6.0);
    EXPECT_EQ(maker->AliveCount(), 3);
}

TEST_F(StoneTest, StakesStartRisingOneAfterAnotherAfterThePlayerEnters) {
    BuildLevel(R"(
        {"name": "Stakes", "position": [5, -3.5], "components": [
            {"type": "BoxCollider2D", "fields": {"size": [3, 2], "isTrigger": true}},
            {"type": "WoodSpikes", "fields": {"wood": ["#s0", "#s1", "#s2"], "time": 0.5, "min": 1, "max": 1.5}}],
         "children": [
            {"id": "s0", "name": "S0", "position": [-1, -1.5]},
            {"id": "s1", "name": "S1", "position": [0, -1.5]},
            {"id": "s2", "name": "S2", "position": [1, -1.5]}]})");
    RunFor(0.2f);
    Player()->transform()->SetPosition({5, -3.77f, 0});
    Step();  // the physics step of this frame sees the entry
    // Read after the step, so it can lie a little after the real entry. The margins below, 0.05 s
    // before a start and 0.1 s after it, take up that difference.
    const double entered = Time::time;
    // Local height, because -1.5 and the min and max are measured from the parent, which itself
    // stands at y = -3.5.
    auto y = [this](const char* n) { return Object(n)->transform()->localPosition().y; };
    const double starts[] = {0.5, 1.0, 1.5};
    const char* names[] = {"S0", "S1", "S2"};
    for (int i = 0; i < 3; ++i) {
        // Each stake is seen down just before its own start, when the one before it is already up
        // or rising: S1 rests at 0.95 s though S0 was moving by 0.6 s. Stakes that rose together
        // would fail here.
        RunUntil(entered + starts[i] - 0.05);
        EXPECT_FLOAT_EQ(y(names[i]), -1.5f) << names[i] << " still down";
        RunUntil(entered + starts[i] + 0.1);
        EXPECT_GT(y(names[i]), -1.5f) << names[i] << " rising";
    }
    // The last stake starts at 1.5 s, so this leaves it 0.6 s to rise. The final heights are
    // checked as a range from min to max, not as one value.
    RunUntil(entered + 2.1);
    for (const char* n : names) {
        EXPECT_GE(y(n), 1.0f);
        EXPECT_LE(y(n), 1.5f);
    }
}

}  // namespace
}  // namespace starlock::test
