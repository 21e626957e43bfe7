// The light ray on the fixture scene tests/Light: reflected by a mirror onto a receiver that
// raises a gate, switched off when the beam ends elsewhere, left on when it ends in free space,
// bounded between two facing mirrors; bad directions and a start inside a collider only warn.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/LineRenderer.hpp"
#include "engine/SpriteRenderer.hpp"
#include "engine/Transform.hpp"
#include "hazards/tia.hpp"
#include "mechanisms/RopeMove.hpp"
#include "support/GameFixture.hpp"

namespace starlock::test {
namespace {

class LightRayTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Load("scenes/tests/Light.json");
        Step(2);
    }
    static engine::Transform* T(const std::string& name) { return FindAny(name)->transform(); }
    static tia* Ray(const std::string& name) { return FindAny(name)->GetComponent<tia>(); }
    static RopeMove* Receiver() { return FindAny("Receiver")->GetComponent<RopeMove>(); }
    static std::string ReceiverSprite() {
        return FindAny("Receiver")->GetComponent<engine::SpriteRenderer>()->sprite.path;
    }
    static bool AllFinite(const std::vector<engine::Vector3>& points) {
        for (const engine::Vector3& p : points)
            if (!std::isfinite(p.x) || !std::isfinite(p.y) || p.z != 0) return false;
        return true;
    }
};

TEST_F(LightRayTest, MirrorSendsTheBeamOntoTheReceiverWhichLightsUpAndRaisesTheGate) {
    const tia* ray = Ray("Beam");
    ASSERT_EQ(ray->Points.size(), 3u) << "start, mirror, receiver";
    EXPECT_FLOAT_EQ(ray->Points[0].x, -6);
    EXPECT_NEAR(ray->Points[1].y, 2, 1e-4) << "on the mirror, at the beam's height";
    EXPECT_NEAR(ray->Points[2].y, 5.7f, 1e-3) << "on the receiver's underside";
    EXPECT_NEAR(ray->Points[2].x, ray->Points[1].x, 1e-3) << "reflected straight up";
    const auto* line = FindAny("Beam")->GetComponent<engine::LineRenderer>();
    EXPECT_EQ(line->points, ray->Points) << "the line renderer draws the polyline";

    EXPECT_TRUE(Receiver()->move);
    EXPECT_EQ(ReceiverSprite(), "sprites/receiver_on.png");
    EXPECT_EQ(Plays("lightReceiver"), 1);
    const float y0 = T("Gate")->position().y;
    StepSeconds(1);
    EXPECT_NEAR(T("Gate")->position().y, y0 + 2, 0.05f) << "time 2: two units a second";
    StepSeconds(1);
    EXPECT_FLOAT_EQ(T("Gate")->position().y, -1.5f) << "stops on pos2";
}

TEST_F(LightRayTest, BeamEndingOnAWallLetsTheRopeDownAndOneEndingInFreeSpaceLeavesItGoing) {
    StepSeconds(0.5);
    // Turned the other way the mirror sends the beam down onto the ground.
    T("Mirror")->SetEulerAngles({0, 0, 45});
    Step(2);
    EXPECT_FALSE(Receiver()->move) << "the frame's beam ended on something that is not a receiver";
    EXPECT_EQ(ReceiverSprite(), "sprites/receiver_off.png");
    const float high = T("Gate")->position().y;
    StepSeconds(0.5);
    EXPECT_NEAR(T("Gate")->position().y, high - 1, 0.05f) << "back towards pos1 at the same speed";

    // Tilted a little, the reflected ray misses the receiver and leaves into the sky: the beam
    // ends in free space, 100 units past the mirror, and the receiver keeps its state.
    T("Mirror")->SetEulerAngles({0, 0, -45});
    Step(2);
    ASSERT_TRUE(Receiver()->move);
    T("Mirror")->SetEulerAngles({0, 0, -40});
    Step(2);
    const tia* ray = Ray("Beam");
    ASSERT_EQ(ray->Points.size(), 3u);
    const engine::Vector2 hit = ray->Points[1], end = ray->Points[2];
    EXPECT_NEAR((end - hit).magnitude(), 100, 1e-3) << "defaultRayDistance";
    EXPECT_GT(end.y, 90) << "upwards, off the reflected direction";
    EXPECT_TRUE(Receiver()->move) << "free space leaves the rope going up";
}

TEST_F(LightRayTest, FirstRayMeetingNothingIsDrawn999UnitsAlongTheCast) {
    tia* ray = Ray("Beam");
    ray->direction = {0, 3};  // straight up, into the empty sky
    Step();
    ASSERT_EQ(ray->Points.size(), 2u);
    EXPECT_FLOAT_EQ(ray->Points[1].x, -6) << "along the direction, not towards it from the start";
    EXPECT_FLOAT_EQ(ray->Points[1].y, 2 + 999);
}

TEST_F(LightRayTest, FacingMirrorsStopAtTheReflectionBound) {
    for (const int bound : {0, 3, 10}) {
        tia* ray = Ray("Bouncer");
        ray->maxReflections = bound;
        Step();
        EXPECT_EQ(ray->Points.size(), static_cast<size_t>(bound + 2))
            << "start and bound + 1 hits, no free end";
        EXPECT_EQ(ray->currentReflections, bound + 1);
        for (size_t i = 1; i < ray->Points.size(); ++i)
            EXPECT_NEAR(std::fabs(ray->Points[i].x - 22), 1.9f, 1e-3) << "every point on a mirror face";
    }
}

TEST_F(LightRayTest, BadDirectionsAndAStartInsideAColliderWarnAndDrawNothingOdd) {
    struct Case {
        engine::Vector2 start, direction;
        const char* warning;
    };
    const Case cases[] = {
        {{22, 0}, {0, 0}, "tia on 'Bouncer' has no direction, so it casts no light"},
        {{22, 0}, {NAN, 1}, "tia on 'Bouncer' has no direction, so it casts no light"},
        {{20, 0}, {1, 0}, "tia on 'Bouncer' starts inside 'FacingA', which stops its beam at once"},
    };
    for (const Case& k : cases) {
        Fresh();
        Load("scenes/tests/Light.json");
        Step();
        tia* ray = Ray("Bouncer");
        ray->startPoint = k.start;
        ray->direction = k.direction;
        Step(3);
        EXPECT_EQ(engine::Log::Count(k.warning), 1) << k.warning;
        ASSERT_EQ(ray->Points.size(), 1u) << "only the start point";
        EXPECT_TRUE(AllFinite(ray->Points));
    }
}

}  // namespace
}  // namespace starlock::test
