// Every level of the build list, with the player standing at its exit door: the door's missing-star
// count (a label that follows the door on screen) must be on screen and clear of the HUD's texts and
// bars. A door high up the level put it on the score (Level_4) or on the star bar (Level_6).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/DrawList.hpp"
#include "engine/Image.hpp"
#include "engine/RectTransform.hpp"
#include "engine/Text.hpp"
#include "engine/Transform.hpp"
#include "support/GameFixture.hpp"

namespace starlock::test {
namespace {

class DoorCountPlacementTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        UseGameBuildList();
    }
    static bool Overlap(const engine::Rect& a, const engine::Rect& b) {
        return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
    }
    static bool Below(const engine::GameObject* go, const std::string& name) {
        for (const engine::Transform* t = go->transform(); t; t = t->parent())
            if (t->gameObject()->name == name) return true;
        return false;
    }
    /// What the HUD shows during play: its texts and images, the on-screen stick and jump button
    /// (shown only for touch) and the count itself left out.
    static std::vector<std::pair<std::string, engine::Rect>> HudRects() {
        std::vector<std::pair<std::string, engine::Rect>> out;
        auto add = [&out](engine::Component* c, bool shown) {
            engine::GameObject* go = c->gameObject();
            if (!shown || !go->activeInHierarchy() || Below(go, "DoorCount") || Below(go, "Joystick") ||
                Below(go, "JumpButton") || !(Below(go, "GamePage") || Below(go, "LevelHud")))
                return;
            if (auto* r = go->GetComponent<engine::RectTransform>())
                out.emplace_back(go->transform()->Path(), r->WorldRect());
        };
        for (engine::Text* t : engine::FindObjectsOfType<engine::Text>())
            add(t, t->enabled() && !t->text.empty());
        for (engine::Image* i : engine::FindObjectsOfType<engine::Image>()) add(i, i->enabled());
        return out;
    }
};

TEST_F(DoorCountPlacementTest, AtTheDoorItsStarCountIsOnScreenAndClearOfTheHud) {
    for (int n = 1; n <= 8; ++n) {
        const std::string level = "Level_" + std::to_string(n);
        Fresh();
        LoadBuildScene(level);
        RunFor(1.5f);  // the vortex
        engine::GameObject* door = Find("Door");
        ASSERT_NE(door, nullptr) << level;
        const engine::Vector3 at = door->transform()->position();
        Player()->transform()->SetPosition({at.x, at.y + 0.3f, 0});
        RunFor(2.0f);  // the camera catches up

        engine::GameObject* count = FindAny("DoorCount");
        ASSERT_NE(count, nullptr) << level;
        const engine::Rect label = count->GetComponent<engine::RectTransform>()->WorldRect();
        EXPECT_TRUE(label.x >= 0 && label.y >= 0 && label.x + label.w <= 1920 && label.y + label.h <= 1080)
            << level << ": the count is not wholly on screen, at " << label.x << ", " << label.y;
        for (const auto& [path, rect] : HudRects())
            EXPECT_FALSE(Overlap(label, rect)) << level << ": the door's count sits on " << path
                                               << " (count at " << label.x << ", " << label.y << ")";
    }
}

}  // namespace
}  // namespace starlock::test
