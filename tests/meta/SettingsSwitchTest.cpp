// The settings pages in the real menu and level, drawn headless: the on/off switches (full
// screen, vertical sync) read apart at a glance, by the whole control's look, not by a small mark
// on it, and every control sits inside the page's panel.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/PlayerPrefs.hpp"
#include "engine/RectTransform.hpp"
#include "engine/Screenshot.hpp"
#include "engine/Selectable.hpp"
#include "engine/Text.hpp"
#include "engine/Toggle.hpp"
#include "meta/SettingsPage.hpp"
#include "support/GameFixture.hpp"
#include "support/SceneFixture.hpp"

namespace starlock::test {
namespace {

struct Colour {
    double r = 0, g = 0, b = 0;
};

/// The mean colour of a screen rectangle (reference pixels) of a headless picture of the frame.
Colour MeanColour(const engine::Rect& rect) {
    const engine::ScreenImage image = engine::Screenshot::RenderFrame();
    Colour sum;
    int n = 0;
    for (int y = static_cast<int>(rect.y); y < static_cast<int>(rect.y + rect.h); ++y)
        for (int x = static_cast<int>(rect.x); x < static_cast<int>(rect.x + rect.w); ++x, ++n) {
            const unsigned p = image.Pixel(x, y);
            sum.r += (p >> 24) & 0xff;
            sum.g += (p >> 16) & 0xff;
            sum.b += (p >> 8) & 0xff;
        }
    if (n) sum = {sum.r / n, sum.g / n, sum.b / n};
    return sum;
}

double Distance(const Colour& a, const Colour& b) {
    return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b));
}

class SettingsSwitchTest : public GameFixture {
protected:
};

TEST_F(SettingsSwitchTest, OnAndOffLookClearlyApartOnBothSettingsPages) {
    for (const char* scene : {"Main_Menu", "Level_1"}) {
        Fresh();
        LoadBuildScene(scene);
        RunFor(0.3f);
        UIManager::Instance()->ShowPage("SettingPage", true);
        RunFor(0.2f);
        const auto toggles = engine::FindObjectsOfType<engine::Toggle>();
        ASSERT_EQ(toggles.size(), 2u) << scene;
        for (engine::Toggle* toggle : toggles) {
            const std::string path = std::string(scene) + ": " + toggle->gameObject()->transform()->Path();
            const engine::Rect rect = toggle->rectTransform()->WorldRect();
            toggle->SetIsOnWithoutNotify(false);
            Frame();
            const Colour off = MeanColour(rect);
            toggle->SetIsOnWithoutNotify(true);
            Frame();
            const Colour on = MeanColour(rect);
            // A tint of the whole control: far apart on the 0..255 scale of each channel.
            EXPECT_GT(Distance(on, off), 60.0) << path << " on (" << on.r << ", " << on.g << ", " << on.b
                                               << ") off (" << off.r << ", " << off.g << ", " << off.b << ")";
        }
    }
}

// Every control of both settings pages sits inside the panel's frame: the panel picture's gold
// frame and dark rim take its outer 40 px.
TEST_F(SettingsSwitchTest, EveryControlSitsInsideThePanelsFrame) {
    constexpr float kFrame = 40;
    for (const char* scene : {"Main_Menu", "Level_1"}) {
        Fresh();
        LoadBuildScene(scene);
        RunFor(0.3f);
        UIManager::Instance()->ShowPage("SettingPage", true);
        RunFor(0.2f);
        engine::GameObject* panel = nullptr;
        for (engine::Toggle* t : engine::FindObjectsOfType<engine::Toggle>())
            panel = t->transform()->parent()->parent()->gameObject();  // Panel/<Row>/Toggle
        ASSERT_NE(panel, nullptr) << scene;
        const engine::Rect p = panel->GetComponent<engine::RectTransform>()->WorldRect();
        int controls = 0;
        for (engine::Selectable* s : panel->GetComponentsInChildren<engine::Selectable>()) {
            const engine::Rect r = s->rectTransform()->WorldRect();
            ++controls;
            EXPECT_TRUE(r.x >= p.x + kFrame && r.y >= p.y + kFrame && r.x + r.w <= p.x + p.w - kFrame &&
                        r.y + r.h <= p.y + p.h - kFrame)
                << scene << ": " << s->gameObject()->transform()->Path() << " reaches into the frame";
        }
        EXPECT_GE(controls, 11) << scene;  // 2 sliders, 2 switches, 8 keys, the defaults
    }
}

// A disk where progress cannot be saved (read-only, full, or no folder at all) is said on both
// settings pages while it lasts; play goes on with the progress in memory.
TEST_F(SettingsSwitchTest, BothSettingsPagesSayWhenProgressCannotBeSaved) {
    testsupport::TempDir dir;
    testsupport::WriteFile(dir / "not-a-folder", "a file");
    for (const char* scene : {"Main_Menu", "Level_1"}) {
        for (bool failing : {true, false}) {
            SCOPED_TRACE(std::string(scene) + (failing ? ", failing" : ", saving"));
            Fresh();
            engine::PlayerPrefs::Open(failing ? dir / "not-a-folder" / "prefs.json"
                                              : dir / "ok" / "prefs.json");
            engine::PlayerPrefs::SetInt("WinCount", 2);
            engine::PlayerPrefs::Save();
            EXPECT_EQ(engine::PlayerPrefs::SaveProblem().empty(), !failing);
            LoadBuildScene(scene);
            RunFor(0.3f);
            UIManager::Instance()->ShowPage("SettingPage", true);
            RunFor(0.2f);
            auto* page = engine::FindObjectOfType<SettingsPage>();
            ASSERT_NE(page, nullptr);
            engine::Text* notice = page->saveNotice.Get();
            ASSERT_NE(notice, nullptr);
            EXPECT_EQ(notice->gameObject()->activeInHierarchy(), failing);
            if (failing) {
                EXPECT_EQ(notice->text, SettingsPage::kSaveNotice);
            }
            EXPECT_EQ(engine::PlayerPrefs::GetInt("WinCount"), 2);  // kept in memory either way
            engine::PlayerPrefs::OpenInMemory();
        }
    }
}

}  // namespace
}  // namespace starlock::test
