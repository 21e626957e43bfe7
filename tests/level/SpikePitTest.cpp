// The real Level_8: a player who walks off the start ledge falls into the spike pit under the
// chained planks. The pit has no way out, so one fall is one clear death, not three hearts
// bounced away on the spikes one after another. A plank that has fallen onto the spikes is no
// floor over them either.

#include <gtest/gtest.h>

#include "engine/FixedJoint2D.hpp"
#include "engine/Input.hpp"
#include "engine/LivesStore.hpp"
#include "level/HealthManager.hpp"
#include "support/GameFixture.hpp"

namespace starlock::test {
namespace {

class SpikePitTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        UseGameBuildList();
    }
};

TEST_F(SpikePitTest, AFallIntoLevel8sSpikePitIsOneDeath) {
    LoadBuildScene("Level_8");
    RunFor(0.1f);
    const int livesBefore = Find<engine::LivesStore>()->Lives();
    HealthManager* health = HealthManager::Instance();

    // Run right off the start ledge (the planks are jumped to; walking misses them).
    engine::Input::SetKey(engine::KeyCode::RightArrow, true);
    int frames = 0;
    while (health->GetCurrentHealth() == 3 && !health->isDead && frames < 6 * 60) {
        Frame();
        ++frames;
    }
    engine::Input::SetKey(engine::KeyCode::RightArrow, false);
    ASSERT_LT(frames, 6 * 60) << "the player never reached the spikes";
    EXPECT_LT(Player()->transform()->position().y, -3.0f) << "hurt in the pit, not elsewhere";

    // The first touch of the spikes ends the attempt: the death starts on the next frame.
    Frame();
    EXPECT_TRUE(health->isDead);
    EXPECT_FALSE(Level()->isGameRunning);
    RunFor(1.5f);
    EXPECT_EQ(Plays("dameSfx"), 1) << "one touch of the spikes, not a heart per bounce";
    EXPECT_EQ(Plays("splat"), 1);
    EXPECT_EQ(Page(), "GameOverPage");  // no rewarded video headless: no revive offer
    EXPECT_EQ(Find<engine::LivesStore>()->Lives(), livesBefore - 1);
}

TEST_F(SpikePitTest, APlankFallenOntoLevel8sSpikesIsNoSafeFloor) {
    LoadBuildScene("Level_8");
    RunFor(0.1f);
    HealthManager* health = HealthManager::Instance();

    // Plank 1's chains let go (as they do under a player) and it comes to rest on the spikes.
    FindAny("Hanger1")->GetComponent<engine::FixedJoint2D>()->SetEnabled(false);
    RunFor(2.0f);
    const engine::Vector3 plank = Object("Plank1")->transform()->position();
    ASSERT_LT(plank.y, -5.0f) << "the plank lies in the pit";

    // A player who drops onto it is on the spikes, and they kill as they do everywhere else.
    Player()->transform()->SetPosition({plank.x, plank.y + 1.5f, 0});
    int frames = 0;
    while (!health->isDead && frames < 2 * 60) {
        Frame();
        ++frames;
    }
    EXPECT_TRUE(health->isDead) << "the player stood on the fallen plank with " << health->GetCurrentHealth()
                                << " hearts";
}

}  // namespace
}  // namespace starlock::test
