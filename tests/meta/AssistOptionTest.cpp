// The settings page's Assist column, clicked through in the menu headless: each button steps its
// option, the stored value follows and the label says it.

#include <gtest/gtest.h>

#include <string>

#include "engine/Json.hpp"
#include "engine/SafeFile.hpp"
#include "support/SceneFixture.hpp"

namespace {

// Runs the whole program once per case with a script of timed clicks, then reads the dump it
// leaves behind: the stored preference and the texts on the labels. A label that can't be found
// comes back as a text with its path, so the failed comparison says what was missing.
std::string Label(const engine::Json& dump, const std::string& option) {
    const std::string path = "Canvas/SettingPage/Assist/" + option + "/Label";
    for (const auto& o : dump.at("objects"))
        if (o.at("path") == path)
            for (const auto& c : o.at("components"))
                if (c.at("type") == "Text") return c.at("fields").at("text");
    return "(no label at " + path + ")";
}

TEST(AssistOption, StepsItsOptionAndShowsIt) {
    testsupport::TempDir dir;
    struct Case {
        int clicks;
        int speed;
        const char* speedLabel;
        const char* heartsLabel;
    };
    // Speed drops by 10 per click from 100 to 70 and the fourth click returns it to 100; hearts
    // flip each time, so odd counts leave them on.
    for (const Case& c :
         {Case{0, 100, "Speed 100%", "+2 hearts: off"}, Case{1, 90, "Speed 90%", "+2 hearts: on"},
          Case{3, 70, "Speed 70%", "+2 hearts: on"}, Case{4, 100, "Speed 100%", "+2 hearts: off"}}) {
        SCOPED_TRACE(c.clicks);
        std::string script = "0.5 click Canvas/MenuPage/Settings\n";
        for (int i = 0; i < c.clicks; ++i) {
            // Clicks start at 1.0 s, after the page was opened at 0.5 s, and come 0.2 s apart; the
            // fourth is at 1.6 s, well before the run ends at 2.5 s.
            const std::string at = std::to_string(1.0 + 0.2 * i);
            script += at + " click Canvas/SettingPage/Assist/Option_Speed\n";
            script += at + " click Canvas/SettingPage/Assist/Option_ExtraHearts\n";
        }
        ASSERT_TRUE(engine::WriteFileSafely(dir / "clicks.txt", script));
        const auto run = testsupport::RunStarlock(
            {"--headless", "--assets", STARLOCK_ASSET_DIR, "--scene", "Main_Menu", "--input",
             (dir / "clicks.txt").string(), "--seconds", "2.5", "--dump", (dir / "dump.json").string()});
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const engine::Json dump = engine::Json::parse(testsupport::ReadFile(dir / "dump.json"));
        // The default of 100 covers a run without clicks, where the key may not have been stored.
        EXPECT_EQ(dump.at("prefs").value("AssistSpeed", 100), c.speed);
        EXPECT_EQ(Label(dump, "Option_Speed"), c.speedLabel);
        EXPECT_EQ(Label(dump, "Option_ExtraHearts"), c.heartsLabel);
        // Never clicked, so it shows that the other two buttons leave it alone.
        EXPECT_EQ(Label(dump, "Option_Ghost"), "Ghost: on");
    }
}

}  // namespace
