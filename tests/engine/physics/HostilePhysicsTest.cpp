// Shapes and bodies that Box2D would abort on are refused (or held at the edge of the world)
// before Box2D sees them, with an error naming the collider; the step after them runs on.

#include "PhysicsFixture.hpp"

namespace engine::test {
namespace {

TEST_F(PhysicsTest, WhatBox2DWouldAbortOnIsRefusedWithAnError) {
    struct Case {
        const char* what;
        std::string objects;
        std::string error;
    };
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
        TearDown();
        SetUp();
        Build(c.objects);
        EXPECT_TRUE(HasErrorContaining(c.error))
            << (Log::Texts(LogLevel::Error).empty() ? std::string("no error")
                                                    : Log::Texts(LogLevel::Error)[0]);
        Steps(30);  // and the world steps on
    }
}

TEST_F(PhysicsTest, OutlinesBeyondThePointCapAreRefusedAtOnce) {
    // A 3,000-point concave outline took seconds to split; past the cap it is an error at once.
    std::string points;
    const int n = 3000;
    for (int i = 0; i < n; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / n;
        const float r = (i % 2) ? 5.0f : 4.0f;  // a star: concave all round
        points += (i ? "," : "") + std::string("[") + std::to_string(r * std::cos(a)) + "," +
                  std::to_string(r * std::sin(a)) + "]";
    }
    Build(R"([{"name": "Star", "components": [{"type": "PolygonCollider2D", "fields": {"points": [)" +
          points + "]}}]}]");
    EXPECT_TRUE(HasErrorContaining("a polygon takes at most 256 points, found 3000"));
}

}  // namespace
}  // namespace engine::test
