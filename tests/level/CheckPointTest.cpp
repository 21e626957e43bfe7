// Checkpoints through the real trigger contacts: the sound only for a new respawn point, the
// log line, the rising flag and the swapped flags.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Log.hpp"
#include "level/CheckPoint.hpp"
#include "support/GameFixture.hpp"

namespace starlock::test {

using namespace engine;
namespace {

// Walks the player in and out of two kinds of checkpoint and checks what a contact leaves behind:
// the respawn position, the sound, the log line and the flag animation. SetUp builds the level
// with both checkpoints and a loose crate, then lets it settle for 0.2 s. Visit is the shared move
// for the route tests, while the flag tests leave the player in the zone and look at the animation
// at chosen times. The respawn position is static, so a route must begin from a reset state.
class CheckPointTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Build(LevelText(R"({"timeLevel": 60})", R"(
            {"name": "Check_01", "position": [3, -3.7], "components": [
                {"type": "BoxCollider2D", "fields": {"size": [0.8, 1.4], "isTrigger": true}},
                {"type": "CheckPoint", "fields": {"flag": "#flag", "target": "#top"}}],
             "children": [{"id": "flag", "name": "Flag", "position": [0, -1.4]},
                          {"id": "top", "name": "Top", "position": [0, 0.5]}]},
            {"name": "Check_02", "position": [-3, -3.7], "components": [
                {"type": "BoxCollider2D", "fields": {"size": [0.8, 1.4], "isTrigger": true}},
                {"type": "CheckPointRB5", "fields": {"flag_1": "#old", "flag_2": "#new", "durationTime": 0.4}}],
             "children": [{"id": "old", "name": "OldFlag"}, {"id": "new", "name": "NewFlag", "scale": [0, 0, 1]}]},
            {"name": "Crate", "position": [8, -3.5], "components": [
                {"type": "Rigidbody2D"}, {"type": "BoxCollider2D", "fields": {"size": [0.8, 0.8]}}]})"));
        RunFor(0.2f);
    }
    /// Moves the player into a checkpoint's zone (or back to the middle) and lets it register.
    void Visit(const std::string& name) {
        // The zones are 0.8 wide around x 3 and x -3, so they cover 2.6 to 3.4 and -3.4 to -2.6.
        // Going back to x 0 leaves both, which makes a repeated visit to the same checkpoint a new
        // entry and not one long stay.
        Player()->transform()->SetPosition(Object(name)->transform()->position());
        RunFor(0.15f);
        Player()->transform()->SetPosition({0, -3.77f, 0});
        RunFor(0.15f);
    }
};

// A route is walked in order. The sound count is the total for the route, and the last name is the
// checkpoint whose position must be the respawn point at the end.
struct VisitCase {
    std::vector<std::string> route;
    int sounds;
    std::string last;
};

TEST_F(CheckPointTest, SoundOnlyForANewRespawnPoint) {
    const std::vector<VisitCase> cases = {
        {{"Check_01"}, 1, "Check_01"},
        {{"Check_01", "Check_01"}, 1, "Check_01"},
        {{"Check_01", "Check_02", "Check_01"}, 3, "Check_01"},
        {{"Check_02", "Check_02", "Check_01", "Check_01"}, 2, "Check_01"},
    };
    for (const VisitCase& c : cases) {
        SCOPED_TRACE("route of " + std::to_string(c.route.size()) + " ending at " + c.last);
        // Sounds, log lines and the static respawn position would otherwise carry over from the
        // route before and spoil the counts.
        Fresh();
        for (const std::string& name : c.route) Visit(name);
        EXPECT_EQ(Plays("checkPoint"), c.sounds);
        EXPECT_EQ(LevelManager::currentPos, Object(c.last)->transform()->position());
        // The log line is written on a repeated visit too, unlike the sound. For the route
        // Check_01, Check_01 that means two lines but one sound.
        EXPECT_EQ(engine::Log::Count("Activated Checkpoint" +
                                     CheckPoint::FormatPosition(Object(c.last)->transform()->position())),
                  static_cast<int>(std::count(c.route.begin(), c.route.end(), c.last)));
    }
}

TEST_F(CheckPointTest, LogLineNamesThePosition) {
    // The position is written with two decimals per coordinate, so -3.7 appears as -3.70.
    Visit("Check_01");
    EXPECT_EQ(engine::Log::Count("Activated Checkpoint(3.00, -3.70, 0.00)"), 1);
}

TEST_F(CheckPointTest, FlagRisesToItsTargetInOneSecond) {
    Transform* flag = Object("Flag")->transform();
    Player()->transform()->SetPosition(Object("Check_01")->transform()->position());
    RunFor(0.5f);
    // The flag is a child of the checkpoint at y -3.7. It starts at -3.7 - 1.4 = -5.1 and its
    // target is at -3.7 + 0.5 = -3.2, so halfway through it must lie strictly between the two.
    EXPECT_GT(flag->position().y, -5.1f);
    EXPECT_LT(flag->position().y, -3.2f);
    RunFor(0.7f);
    EXPECT_NEAR(flag->position().y, -3.2f, 1e-4f);
    EXPECT_NEAR(flag->position().x, 3.0f, 1e-4f);
}

TEST_F(CheckPointTest, SecondKindSwapsItsFlags) {
    Transform* oldFlag = Object("OldFlag")->transform();
    Transform* newFlag = Object("NewFlag")->transform();
    Player()->transform()->SetPosition(Object("Check_02")->transform()->position());
    RunFor(0.45f);
    EXPECT_EQ(oldFlag->localScale(), (Vector3{0, 0, 0}));
    EXPECT_EQ(newFlag->localScale().x, 0.0f);  // waits 0.1 s after the first flag is gone
    // Together with the first wait this makes 0.95 s: 0.4 s for the old flag to shrink, 0.1 s of
    // pause, and 0.45 s left for the new one to grow from scale 0.
    RunFor(0.5f);
    EXPECT_EQ(newFlag->localScale(), (Vector3{1, 1, 1}));
    EXPECT_EQ(Plays("checkPoint"), 1);
}

TEST_F(CheckPointTest, OnlyThePlayerActivatesACheckpoint) {
    // The crate has a body and a solid collider, so it does cause a trigger contact. The
    // checkpoint has to tell it from the player by what it is.
    Object("Crate")->transform()->SetPosition(Object("Check_01")->transform()->position());
    RunFor(0.5f);
    EXPECT_EQ(Plays("checkPoint"), 0);
    EXPECT_NE(LevelManager::currentPos, Object("Check_01")->transform()->position());
}

}  // namespace
}  // namespace starlock::test
