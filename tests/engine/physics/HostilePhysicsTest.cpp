// Shapes and bodies that Box2D would abort on are refused (or held at the edge of the world)
// before Box2D sees them, with an error naming the collider; the step after them runs on.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "PhysicsFixture.hpp"
#include "engine/Asset.hpp"

namespace engine::test {
namespace {

// The scenes load without errors, since Build checks that; the refusal has to come from the
// physics side as a logged error.
TEST_F(PhysicsTest, WhatBox2DWouldAbortOnIsRefusedWithAnError) {
    // The objects text is a whole JSON list for Build, and error is a part of the expected
    // message, not all of it.
    struct Case {
        const char* what;
        std::string objects;
        std::string error;
    };
    // In both circle cases the offset is 4000 radii (200 / 0.05 and 2000 / 0.5). The circle's own
    // share of the inertia, r * r / 2, is then about 3e-8 of the offset's share and is lost in
    // float precision. In the scale case, 3e38 * 10 is past the largest float, about 3.4e38,
    // though both factors are finite.
    const std::vector<Case> cases = {
        {"small circle far from its dynamic body (m_I > 0)",
         R"([{"name": "Body", "components": [{"type": "Rigidbody2D"}], "children": [
              {"name": "Far", "position": [200, 0], "components": [
                {"type": "CircleCollider2D", "fields": {"radius": 0.05}}]}]}])",
         "too small for its distance from its body"},
        {"half-unit circle 2000 units from its body",
         R"([{"name": "Body", "components": [{"type": "Rigidbody2D"}], "children": [
              {"name": "Far", "position": [2000, 0], "components": [
                {"type": "CircleCollider2D", "fields": {"radius": 0.5}}]}]}])",
         "too small for its distance from its body"},
        {"parent scale times child position overflows to infinity",
         R"([{"name": "Huge", "scale": [3e38, 3e38], "children": [
              {"name": "Child", "position": [10, 10], "components": [{"type": "BoxCollider2D"}]}]}])",
         "beyond 100000 units from the origin"},
        {"static box of size 1e20 under a falling body",
         R"([{"name": "Floor", "components": [{"type": "BoxCollider2D", "fields": {"size": [1e20, 1e20]}}]},
             {"name": "Falling", "position": [0, 1e19], "components": [{"type": "Rigidbody2D"},
               {"type": "CircleCollider2D"}]}])",
         "beyond 100000 units from the origin"},
        {"polygon corners at +-3e38",
         R"([{"name": "Poly", "components": [{"type": "PolygonCollider2D", "fields": {"points":
              [[-3e38, -3e38], [3e38, -3e38], [3e38, 3e38], [-3e38, 3e38]]}}]}])",
         "beyond 100000 units from the origin"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Gives each case a new engine and an empty log. Without this, an error left by an earlier
        // case with the same text would satisfy the check.
        TearDown();
        SetUp();
        Build(c.objects);
        EXPECT_TRUE(HasErrorContaining(c.error))
            << (Log::Texts(LogLevel::Error).empty() ? std::string("no error")
                                                    : Log::Texts(LogLevel::Error)[0]);
        Steps(30);  // and the world steps on
    }
}

TEST_F(PhysicsTest, ARefusedColliderRebuiltEveryStepIsLoggedOnceAndCounted) {
    // A huge box on a moving body's child: its body moves it every step, so it is tried again
    // every step and refused each time for the same reason.
    Build(R"([{"name": "Body", "components": [{"type": "Rigidbody2D", "fields": {"gravityScale": 0}}],
               "children": [{"name": "Huge", "components": [
                 {"type": "BoxCollider2D", "fields": {"size": [1e20, 1e20]}}]}]}])");
    GameObject* body = Find("Body");
    ASSERT_NE(body, nullptr);
    for (int i = 0; i < 60; ++i) {
        body->transform()->SetPosition({0.01f * static_cast<float>(i), 0, 0});
        Steps(1);
    }
    ASSERT_EQ(Log::Texts(LogLevel::Error).size(), 1u);
    EXPECT_NE(Log::Texts(LogLevel::Error)[0].find("Huge"), std::string::npos)
        << Log::Texts(LogLevel::Error)[0];
    // Fixed: the count of what was not logged is told once.
    Get<BoxCollider2D>("Huge")->size = {1, 1};
    Steps(1);
    bool counted = false;
    for (const auto& t : Log::Texts(LogLevel::Info))
        counted = counted || t.find("more times") != std::string::npos;
    EXPECT_TRUE(counted);
    EXPECT_EQ(Log::Texts(LogLevel::Error).size(), 1u);
}

TEST_F(PhysicsTest, OutlinesBeyondThePointCapAreRefusedAtOnce) {
    // A 3,000-point concave outline took seconds to split; past the cap it is an error at once.
    std::string points;
    const int n = 3000;
    for (int i = 0; i < n; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / n;
        // Even points lie at radius 4 and odd ones at 5, so the inner corners are the concave
        // ones.
        const float r = (i % 2) ? 5.0f : 4.0f;  // a star: concave all round
        points += (i ? "," : "") + std::string("[") + std::to_string(r * std::cos(a)) + "," +
                  std::to_string(r * std::sin(a)) + "]";
    }
    Build(R"([{"name": "Star", "components": [{"type": "PolygonCollider2D", "fields": {"points": [)" +
          points + "]}}]}]");
    // The message must name the full count, 3000, which shows the outline is refused as a whole
    // and not cut down to the cap.
    EXPECT_TRUE(HasErrorContaining("a polygon takes at most 256 points, found 3000"));
}

// Does not use the fixture, because the engine must be built with an asset root that already holds
// the bad physics.json.
TEST(PhysicsSettings, AFolderOrADeepDocumentAsPhysicsJsonIsAnErrorNotACrash) {
    // A folder where the layer matrix should be used to end in an uncaught std::ios_failure.
    const auto root =
        std::filesystem::temp_directory_path() / ("starlock-physics-" + std::to_string(::getpid()));
    struct Case {
        const char* what;
        // Receives the path of physics.json and puts something there, either a folder or a file.
        std::function<void(const std::filesystem::path&)> make;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"folder", [](const std::filesystem::path& p) { std::filesystem::create_directories(p); },
         "physics.json: the file is a folder, not a file; every layer pair collides"},
        {"deep",
         [](const std::filesystem::path& p) {
             // The brackets are balanced, so the text is well-formed and depth is its sole
             // trouble: 100000 lists against a limit of 64. Recursing once per bracket could
             // exhaust the stack.
             std::ofstream(p) << "{\"collisionMatrix\": " << std::string(100000, '[')
                              << std::string(100000, ']') << "}";
         },
         "nest deeper than 64 levels"},
    };
    // The asset root is shared by the whole process, so it is put back after the loop for the
    // tests that run later.
    const auto previousRoot = Assets::Root();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes what the previous case made; otherwise the folder named physics.json would still
        // be there when the next case writes a file.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        c.make(root / "physics.json");
        Log::Clear();
        EngineConfig config;
        config.assetRoot = root.string();
        {
            // The inner scope ends the engine before the log is read and before the next case
            // deletes its folder.
            Engine engine(config);
            AddPhysicsModule(engine);
            engine.RunFrames(2, 1.0f / 60.0f);
        }
        // Exactly one error, so two frames must not repeat it. The assert also guards the index
        // below.
        ASSERT_EQ(Log::Texts(LogLevel::Error).size(), 1u);
        EXPECT_NE(Log::Texts(LogLevel::Error)[0].find(c.error), std::string::npos)
            << Log::Texts(LogLevel::Error)[0];
    }
    Assets::SetRoot(previousRoot);
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace engine::test
