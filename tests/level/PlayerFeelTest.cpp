// How the player character plays, measured through the real loop on the player template: the
// movement numbers level design relies on, smooth drawing at any display rate, presses that
// reach the physics step, the jump buffer and coyote time, and walking across separate boxes
// and a sagging bridge without catching.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/Graphics.hpp"
#include "engine/Input.hpp"
#include "engine/Rigidbody2D.hpp"
#include "engine/SpriteRenderer.hpp"
#include "support/GameFixture.hpp"

namespace starlock::test {
namespace {

using engine::KeyCode;
using engine::Vector2;

class PlayerFeelTest : public GameFixture {
protected:
    /// The level template with the player standing on a long floor at x = `x` (y top = -4.4).
    void BuildFlat(const std::string& extra = "", float x = -8, float y = -3.77f) {
        Build(R"({"name": "tests/Flat", "objects": [
            {"template": "templates/Level.json", "overrides": {
               "SetupLevel:SetupLevel": {"timeLevel": 60},
               "Main Camera:CameraBounds": {"left": -30, "right": 30}}},
            {"template": "templates/Player.json", "position": [)" +
              std::to_string(x) + ", " + std::to_string(y) + R"(]},
            {"name": "Floor", "layer": 9, "position": [0, -4.9],
             "components": [{"type": "BoxCollider2D", "fields": {"size": [60, 1]}}]})" +
              (extra.empty() ? std::string() : ", " + extra) + "]}");
        RunFor(0.5f);  // settled on the floor
    }
    engine::Rigidbody2D* Body() const { return Player()->rigidBody.Get(); }
    Vector2 Pos() const { return Player()->transform()->position(); }
    static void Key(KeyCode k, bool down) { engine::Input::SetKey(k, down); }

    /// Screen x of the player's sprite in the frame as it is drawn now.
    float DrawnX() {
        engine::DrawList frame;
        engine::Graphics::CollectFrame(frame);
        auto* sprite = Player()->GetComponentInChildren<engine::SpriteRenderer>();
        for (const auto& c : frame.commands())
            if (c.kind == engine::DrawCommand::Kind::Texture && c.layer == 0 && sprite->sprite &&
                c.texture == sprite->sprite->texture)
                return c.dst.x + c.dst.w / 2;
        ADD_FAILURE() << "the player's sprite is not drawn";
        return 0;
    }
};

// The numbers docs/level-template.md gives level design: top speed, time to reach it, the slide
// after letting go, the jump's height and its length at full speed.
TEST_F(PlayerFeelTest, MovementNumbersMatchTheLevelTemplate) {
    BuildFlat();
    Key(KeyCode::RightArrow, true);
    double reached = -1;
    const double start = engine::Time::time;
    for (int i = 0; i < 90; ++i) {
        Frame();
        if (reached < 0 && Body()->velocity().x >= 0.9f * 5.0f) reached = engine::Time::time - start;
    }
    const float top = Body()->velocity().x;
    EXPECT_NEAR(top, 5.0f, 0.1f);
    EXPECT_GT(reached, 0);
    EXPECT_LE(reached, 0.25);

    Key(KeyCode::RightArrow, false);
    const float released = Pos().x;
    RunFor(1);
    EXPECT_LE(Pos().x - released, 0.4f) << "slide after letting go";
    EXPECT_NEAR(Body()->velocity().x, 0, 0.01f);

    // A running jump with the key held: height and the distance covered until it is back at the
    // floor's height.
    Key(KeyCode::RightArrow, true);
    RunFor(0.5f);
    const Vector2 takeoff = Pos();
    Key(KeyCode::UpArrow, true);
    float peak = takeoff.y;
    Vector2 p = takeoff;
    for (int i = 0; i < 120; ++i) {
        Frame();
        p = Pos();
        peak = std::max(peak, p.y);
        if (i > 5 && p.y <= takeoff.y + 0.01f) break;
    }
    Key(KeyCode::UpArrow, false);
    EXPECT_GE(peak - takeoff.y, 2.5f);
    EXPECT_LE(peak - takeoff.y, 3.1f);
    EXPECT_NEAR(p.x - takeoff.x, 3.3f, 0.35f) << "jump length at full speed";
    Key(KeyCode::RightArrow, false);
}

// The jump's shape by how long the key is held, on the template's settings and on the
// controller's own defaults (the template switches the shaping on): height, time to the top, and
// how many times a key held for two seconds takes off.
TEST_F(PlayerFeelTest, JumpHeightFollowsTheKeyOnlyWithTheTemplatesShaping) {
    struct Jump {
        float height = 0;
        double apex = 0;  // seconds from the press to the top
        int takeoffs = 0;
    };
    auto jump = [this](bool shaped, double hold, double watch) {
        Fresh();
        BuildFlat();
        if (!shaped) {  // every shaping setting at the controller's default
            const PlayerController defaults;
            Player()->jumpCut = defaults.jumpCut;
            Player()->riseGravity = defaults.riseGravity;
            Player()->fallGravity = defaults.fallGravity;
            Player()->maxFallSpeed = defaults.maxFallSpeed;
            Player()->hopWhileHeld = defaults.hopWhileHeld;
            Player()->JumpHeight = 58.6f;
            Body()->verticalDrag = -1;
        }
        Jump j;
        const float y0 = Pos().y;
        const double t0 = engine::Time::time;
        bool rising = false, descended = false;
        float last = y0;
        Key(KeyCode::UpArrow, true);
        while (engine::Time::time - t0 < watch) {
            if (engine::Time::time - t0 >= hold) Key(KeyCode::UpArrow, false);
            Frame();
            const float y = Pos().y;
            if (y == last) continue;  // a frame that ran no physics step
            // (Settling into the floor after a landing moves it by less than 0.01.)
            if (y > last + 0.01f && !rising) ++j.takeoffs;
            if (std::abs(y - last) > 0.01f) rising = y > last;
            descended = descended || y < last;
            if (!descended) {  // the first jump's top
                j.height = y - y0;
                j.apex = engine::Time::time - t0;
            }
            last = y;
        }
        Key(KeyCode::UpArrow, false);
        return j;
    };
    // Shaped: a tap jumps low, a held key high; letting go at the top changes nothing.
    const Jump tap = jump(true, kFrame, 1.0);
    const Jump half = jump(true, 0.12, 1.0);
    const Jump held = jump(true, 2.0, 1.0);
    const Jump toTop = jump(true, held.apex, 1.0);
    EXPECT_GE(tap.height, 0.8f);
    EXPECT_LE(tap.height, 0.65f * held.height);
    EXPECT_GT(half.height, tap.height + 0.3f);
    EXPECT_LT(half.height, held.height - 0.3f);
    EXPECT_GE(held.height, 2.5f);
    EXPECT_LE(held.height, 3.1f);
    EXPECT_GE(held.apex, 0.28);
    EXPECT_LE(held.apex, 0.45);
    EXPECT_NEAR(toTop.height, held.height, 0.01f);
    EXPECT_EQ(jump(true, 2.0, 2.0).takeoffs, 1) << "one jump per press";

    // The controller's defaults: the fixed pop whatever the key does, and a held key hops on.
    const Jump plainTap = jump(false, kFrame, 1.0);
    const Jump plainHeld = jump(false, 2.0, 2.0);
    EXPECT_NEAR(plainTap.height, plainHeld.height, 0.01f);
    EXPECT_NEAR(plainHeld.height, 2.75f, 0.1f);
    EXPECT_GE(plainHeld.takeoffs, 3);
}

// The physics steps at 50 Hz; frames at 60, 120 or 144 Hz draw the running player moved by the
// same amount every frame, never standing still for a frame. Without interpolation, 60 Hz shows
// the judder (a frame that moves nothing) the test is there to catch.
TEST_F(PlayerFeelTest, RunningPlayerIsDrawnEvenlyAtEveryFrameRate) {
    struct Case {
        float hz;
        bool interpolate;
    };
    for (const Case c : {Case{60, true}, Case{120, true}, Case{144, true}, Case{60, false}}) {
        SCOPED_TRACE(std::to_string(int(c.hz)) + " Hz" + (c.interpolate ? "" : ", no interpolation"));
        Fresh();
        BuildFlat();
        if (!c.interpolate) Body()->interpolation = engine::RigidbodyInterpolation2D::None;
        Key(KeyCode::RightArrow, true);
        const float dt = 1.0f / c.hz;
        for (float t = 0; t < 0.6f; t += dt) _engine->Frame(dt);  // at top speed
        std::vector<float> moves;
        float last = DrawnX();
        for (int i = 0; i < int(c.hz / 2); ++i) {
            _engine->Frame(dt);
            const float x = DrawnX();
            moves.push_back(x - last);
            last = x;
        }
        Key(KeyCode::RightArrow, false);
        const float expected = 5.0f * 100 * dt;  // 5 units/s at 100 pixels per unit
        const auto [lo, hi] = std::minmax_element(moves.begin(), moves.end());
        if (c.interpolate) {
            EXPECT_GT(*lo, 0.9f * expected);
            EXPECT_LT(*hi, 1.1f * expected);
        } else {
            EXPECT_LT(*lo, 0.01f) << "a frame without a step draws the player where it was";
        }
    }
}

// Drawing is the only thing interpolation touches: a run drawn every frame ends bit for bit
// where the same run without drawing ends.
TEST_F(PlayerFeelTest, DrawingEveryFrameLeavesTheSimulationUnchanged) {
    auto run = [this](bool draw) {
        Fresh();
        BuildFlat();
        engine::DrawList frame;
        for (int i = 0; i < 150; ++i) {
            Key(KeyCode::RightArrow, i < 100);
            Key(KeyCode::UpArrow, i == 30 || i == 31);
            _engine->Frame(i % 3 ? 1.0f / 144 : 1.0f / 60);
            if (draw) engine::Graphics::CollectFrame(frame);
        }
        return engine::DumpState().at("objects").dump();
    };
    const std::string drawn = run(true);
    EXPECT_EQ(drawn, run(false));
}

// A jump key held for a single frame jumps (low: its release cuts the rise), whichever frame of the 50 Hz /
// 60 Hz pattern it falls in (one of every six frames runs no physics step), and a frame that runs two steps
// does not jump twice.
TEST_F(PlayerFeelTest, OneFrameTapJumpsInEveryFrameAndOnlyOnce) {
    float normalPeak = 0;
    for (int offset = 0; offset < 7; ++offset) {
        SCOPED_TRACE("tap in frame " + std::to_string(offset) + (offset == 6 ? " (a two-step frame)" : ""));
        Fresh();
        BuildFlat();
        for (int i = 0; i < offset % 6; ++i) Frame();
        const float y0 = Pos().y;
        Key(KeyCode::Space, true);
        _engine->Frame(offset == 6 ? 0.04f : kFrame);
        Key(KeyCode::Space, false);
        float peak = y0;
        for (int i = 0; i < 60; ++i) {
            Frame();
            peak = std::max(peak, Pos().y);
        }
        EXPECT_GE(peak - y0, 0.8f) << "a tap still clears a step";
        EXPECT_LT(peak - y0, 1.9f) << "a tap is a low jump";
        if (offset == 0) normalPeak = peak - y0;
        // A two-step frame held the key through two steps: a little higher, never lower.
        if (offset < 6)
            EXPECT_NEAR(peak - y0, normalPeak, 0.1f);
        else
            EXPECT_GE(peak - y0, normalPeak);
    }
}

// A press shortly before landing still jumps when the buffer covers it, and a press shortly
// after running off an edge still jumps within coyote time; at 0 both are off.
TEST_F(PlayerFeelTest, JumpBufferAndCoyoteTime) {
    struct Case {
        const char* what;
        float buffer, coyote;
        bool edge;      // run off a ledge (else drop onto the floor)
        float pressAt;  // seconds before landing (drop) or after leaving the ledge (edge)
        bool jumps;
    };
    const std::vector<Case> cases = {
        {"press 0.08 s before landing, buffer 0.1", 0.1f, 0, false, 0.08f, true},
        {"press 0.08 s before landing, no buffer", 0, 0, false, 0.08f, false},
        {"press 0.2 s before landing, buffer 0.1", 0.1f, 0, false, 0.2f, false},
        {"press 0.04 s after the edge, coyote 0.08", 0, 0.08f, true, 0.04f, true},
        {"press 0.04 s after the edge, no coyote", 0, 0, true, 0.04f, false},
        {"press 0.14 s after the edge, coyote 0.08", 0, 0.08f, true, 0.14f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        // A ledge 2 units up ending at x = 0 over the floor.
        BuildFlat(R"({"name": "Ledge", "layer": 9, "position": [-5, -2.9],
                      "components": [{"type": "BoxCollider2D", "fields": {"size": [10, 1]}}]})",
                  -2, -1.77f);
        Player()->jumpBuffer = c.buffer;
        Player()->coyoteTime = c.coyote;
        const double t0 = engine::Time::time;
        // Dry run to find the moment of interest without pressing.
        auto fall = [&](double pressTime, bool press) {
            double event = -1;
            bool wasGrounded = true;
            float jumpedAt = -100;
            for (int i = 0; i < 150; ++i) {
                const double t = engine::Time::time - t0;
                const bool pressing = press && t >= pressTime && t < pressTime + kFrame;
                Key(KeyCode::Space, pressing);
                Key(KeyCode::RightArrow, c.edge);
                Frame();
                const bool grounded = Player()->isGrounded;
                if (c.edge && event < 0 && wasGrounded && !grounded) event = t;
                if (!c.edge && event < 0 && grounded && i > 2) event = t;
                if (Body()->velocity().y > 5) jumpedAt = static_cast<float>(t);
                wasGrounded = grounded;
            }
            Key(KeyCode::RightArrow, false);
            return std::make_pair(event, jumpedAt > -100);
        };
        if (!c.edge) {
            Player()->transform()->SetPosition({-8, 1.5f, 0});  // dropping onto the ledge
            Body()->SetVelocity({0, 0});
        }
        const auto [landOrLeave, jumpedDry] = fall(-1, false);
        ASSERT_GE(landOrLeave, 0);
        ASSERT_FALSE(jumpedDry);
        Fresh();
        BuildFlat(R"({"name": "Ledge", "layer": 9, "position": [-5, -2.9],
                      "components": [{"type": "BoxCollider2D", "fields": {"size": [10, 1]}}]})",
                  -2, -1.77f);
        Player()->jumpBuffer = c.buffer;
        Player()->coyoteTime = c.coyote;
        if (!c.edge) {
            Player()->transform()->SetPosition({-8, 1.5f, 0});
            Body()->SetVelocity({0, 0});
        }
        const double at = c.edge ? landOrLeave + c.pressAt : landOrLeave - c.pressAt;
        const auto [unused, jumped] = fall(at, true);
        (void)unused;
        EXPECT_EQ(jumped, c.jumps);
    }
}

// Holding Right carries the player at full speed over a row of separate boxes and over a
// bridge of hinged planks that sags under it, up its far end and on; it never stops.
TEST_F(PlayerFeelTest, WalksAcrossSeparateBoxesAndASaggingBridgeWithoutCatching) {
    std::string extra;
    // Ten separate boxes, edge to edge, as the floor from x = -6 to 4.
    for (int i = 0; i < 10; ++i) {
        if (!extra.empty()) extra += ",";
        extra += R"({"name": "Box_)" + std::to_string(i) + R"(", "layer": 9, "position": [)" +
                 std::to_string(-5.5 + i) +
                 R"(, -4.9], "components": [{"type": "BoxCollider2D", "fields": {"size": [1, 1]}}]})";
    }
    // Then a gap from x = 4 to 10 spanned by six 1-unit planks hinged end to end and to both banks,
    // and the far bank from x = 10.
    extra += R"(, {"id": "bank", "name": "FarBank", "layer": 9, "position": [20, -4.9],
                  "components": [{"type": "BoxCollider2D", "fields": {"size": [20, 1]}}]})";
    for (int i = 0; i < 6; ++i) {
        const std::string prev =
            i == 0 ? "" : R"(, "connectedBody": "#plank)" + std::to_string(i - 1) + R"(")";
        // The last plank also hangs from the far bank.
        const std::string end = i == 5 ? R"(, {"type": "HingeJoint2D", "fields": {"anchor": [0.5, 0]}})" : "";
        extra += R"(, {"id": "plank)" + std::to_string(i) + R"(", "name": "Plank_)" + std::to_string(i) +
                 R"(", "layer": 9, "position": [)" + std::to_string(4.5 + i) + R"(, -4.55],
                  "components": [{"type": "Rigidbody2D", "fields": {"mass": 0.5}},
                                 {"type": "BoxCollider2D", "fields": {"size": [0.98, 0.3]}},
                                 {"type": "HingeJoint2D", "fields": {"anchor": [-0.5, 0])" +
                 prev + "}}" + end + "]}";
    }
    Fresh();
    Build(R"({"name": "tests/Snag", "objects": [
        {"template": "templates/Level.json", "overrides": {
           "SetupLevel:SetupLevel": {"timeLevel": 60},
           "Main Camera:CameraBounds": {"left": -30, "right": 40}}},
        {"template": "templates/Player.json", "position": [-5.5, -3.77]},
        {"name": "NearBank", "layer": 9, "position": [-16, -4.9],
         "components": [{"type": "BoxCollider2D", "fields": {"size": [20, 1]}}]},
        )" +
          extra + "]}");
    RunFor(1.0f);  // the bridge sags and settles
    Key(KeyCode::RightArrow, true);
    RunFor(0.4f);
    float slowest = 100;
    float lowestOnBridge = 0;
    while (Pos().x < 12) {
        Frame();
        slowest = std::min(slowest, Body()->velocity().x);
        if (Pos().x > 4 && Pos().x < 10) lowestOnBridge = std::min(lowestOnBridge, Pos().y + 3.77f);
        ASSERT_LT(engine::Time::time, 10.0) << "stuck at x " << Pos().x;
    }
    Key(KeyCode::RightArrow, false);
    EXPECT_GT(slowest, 0.5f * 5.0f) << "the player caught on something";
    EXPECT_LT(lowestOnBridge, -0.1f) << "the bridge sagged under the player";
}

}  // namespace
}  // namespace starlock::test
