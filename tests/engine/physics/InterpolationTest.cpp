// Interpolated bodies are drawn between their last two steps: turning the short way across
// +-180 degrees, and where game code put them when it moved them after the step.
#include "PhysicsFixture.hpp"
#include "engine/Rigidbody2D.hpp"
#include "physics/PhysicsModule.hpp"

namespace engine::test {
namespace {

class InterpolationTest : public PhysicsTest {
protected:
    /// The transform's pose as drawn at `fraction` of the way to the next step.
    std::pair<Vector3, float> Drawn(const char* name, float fraction) {
        Time::fixedStepFraction = fraction;
        PhysicsModule* m = PhysicsModule::Current();
        m->ApplyDrawnPoses();
        Transform* t = Find(name)->transform();
        std::pair<Vector3, float> pose{t->position(), t->eulerAngles().z};
        m->RestorePhysicsPoses();
        return pose;
    }
    /// Degrees from a to b the short way, in [0, 180].
    static float Apart(float a, float b) { return std::fabs(Mathf::DeltaAngle(a, b)); }
};

TEST_F(InterpolationTest, ASpinAcrossTheHalfTurnIsDrawnTheShortWay) {
    // 20 degrees a step, starting at 170: the step ends at 190 (-170), past the half turn.
    Build(R"([{"name": "Wheel", "rotation": 170, "components": [
        {"type": "Rigidbody2D", "fields": {"interpolation": 1, "gravityScale": 0, "angularDrag": 0}},
        {"type": "CircleCollider2D"}]}])");
    auto* rb = Get<Rigidbody2D>("Wheel");
    rb->SetAngularVelocity(20.0f / Time::fixedDeltaTime);
    Steps(1);
    const float after = Find("Wheel")->transform()->eulerAngles().z;
    ASSERT_LT(Apart(after, 190), 1.0f) << after;
    // Half-way through the step it is drawn at the half turn, not swung back through 0.
    EXPECT_LT(Apart(Drawn("Wheel", 0.5f).second, 180), 1.0f) << Drawn("Wheel", 0.5f).second;
    EXPECT_LT(Apart(Drawn("Wheel", 0.25f).second, 175), 1.0f) << Drawn("Wheel", 0.25f).second;
}

TEST_F(InterpolationTest, ABodyMovedByCodeSinceTheStepIsDrawnWhereItWasPut) {
    Build(R"([{"name": "Box", "position": [0, 5], "components": [
        {"type": "Rigidbody2D", "fields": {"interpolation": 1}}, {"type": "BoxCollider2D"}]}])");
    Steps(3);
    const Vector3 fallen = Find("Box")->transform()->position();
    EXPECT_NE(Drawn("Box", 0.5f).first.y, fallen.y) << "falling, it is drawn between its steps";
    // A teleport (a respawn, a checkpoint) after the step: drawn at once where it was put, with
    // its new turn, and not slid there from the old pose.
    Find("Box")->transform()->SetPosition({8, -2, 0});
    Find("Box")->transform()->SetRotation(Quaternion::EulerZ(90));
    const auto [at, angle] = Drawn("Box", 0.5f);
    EXPECT_EQ(at.x, 8.0f);
    EXPECT_EQ(at.y, -2.0f);
    EXPECT_LT(Apart(angle, 90), 1e-3f);
}

}  // namespace
}  // namespace engine::test
