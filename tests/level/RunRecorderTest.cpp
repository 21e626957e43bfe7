// Best times, the best run's ghost, saved replays and the assist mode, through the built game:
// Level_1 played headless with its recorded 3-star replay, against a store on disk.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Json.hpp"
#include "engine/SafeFile.hpp"
#include "level/GhostPath.hpp"
#include "level/RunRecorder.hpp"
#include "support/SceneFixture.hpp"

namespace {

namespace fs = std::filesystem;

// Plays the built game as a separate process for most cases and judges it from outside: exit code,
// printed output, the JSON dump of the final scene and the files left beside the store. Play
// assembles the command line and returns both results; the small readers after it pick texts,
// flags and preferences out of the dump. State passes between runs through the store's directory,
// so a test often wins once to leave a best time and a ghost, then plays again against them. Where
// a test needs a run without that history, it uses a second temporary directory. The time
// formatting and ghost path cases call the code in process.
const std::string kThreeStars = (fs::path(STARLOCK_TEST_DIR) / "replays" / "Level_1-3star.txt").string();

// dump keeps its default value when the dump file reads as empty, so look at run.exitCode before
// looking anything up in it; run.output then says what went wrong.
struct Outcome {
    engine::Json dump;
    testsupport::ProcessResult run;
};

// The default of 22 s leaves about ten seconds after the recorded run reaches the door, enough for
// the victory page to be in the dump. An empty input leaves out --input, so the level runs with no
// scripted keys.
Outcome Play(const fs::path& store, const fs::path& dump, std::vector<std::string> extra, double seconds = 22,
             const std::string& input = kThreeStars) {
    std::vector<std::string> args = {
        "--headless", "--assets",     STARLOCK_ASSET_DIR, "--seconds",  std::to_string(seconds),
        "--prefs",    store.string(), "--dump",           dump.string()};
    if (!input.empty()) args.insert(args.end(), {"--input", input});
    // Level_1 is the default scene, added just when the caller names none; the menu test passes
    // its own --scene and must not end up with two.
    if (std::find(extra.begin(), extra.end(), "--scene") == extra.end())
        args.insert(args.end(), {"--scene", "Level_1"});
    args.insert(args.end(), extra.begin(), extra.end());
    Outcome out;
    out.run = testsupport::RunStarlock(args);
    // A run that failed early may leave nothing to parse. Skipping the parse then hands the exit
    // code and output back to the caller's assertion instead of stopping on a JSON error.
    const std::string text = testsupport::ReadFile(dump);
    if (!text.empty()) out.dump = engine::Json::parse(text);
    return out;
}

// Matches the full hierarchy path and returns the first hit, or null. The pointer leads into the
// dump passed in, so it is valid just as long as that dump is alive and unchanged.
const engine::Json* Object(const engine::Json& dump, const std::string& path) {
    for (const auto& o : dump.at("objects"))
        if (o.at("path") == path) return &o;
    return nullptr;
}

// Ends in a slash so that a child's name can be appended directly.
const std::string kVictory = "Level/Canvas/CompletedPage/VictoryContent/";

// A missing object or Text component comes back as a message in parentheses, not as an empty
// string: an empty label is a legitimate value, and the message shows up in the failed comparison.
std::string TextOf(const engine::Json& dump, const std::string& path) {
    const engine::Json* o = Object(dump, path);
    if (!o) return "(no object " + path + ")";
    for (const auto& c : o->at("components"))
        if (c.at("type") == "Text") return c.at("fields").at("text").get<std::string>();
    return "(no text)";
}

// A missing object counts as not active, the same as one that is switched off.
bool Active(const engine::Json& dump, const std::string& path) {
    const engine::Json* o = Object(dump, path);
    return o && o->at("active").get<bool>();
}

// A key that was not stored reads as 0, so a test that needs to tell "absent" from "zero" must
// look at the prefs itself.
int Pref(const engine::Json& dump, const char* key) {
    const auto& prefs = dump.at("prefs");
    return prefs.contains(key) ? prefs.at(key).get<int>() : 0;
}

// Three runs of one recording against one store: the first sets the best, the second ties it, the
// third beats a stored value raised by hand.
TEST(BestTime, IsStoredShownAndKeptUntilBeaten) {
    testsupport::TempDir dir;
    const fs::path store = dir / "prefs.json";
    const Outcome first = Play(store, dir / "first.json", {});
    ASSERT_EQ(first.run.exitCode, 0) << first.run.output;
    const int best = Pref(first.dump, "BestTime1");
    // The 3-star run leaves the vortex at about 1.3 s and enters the door at about 11.5 s.
    EXPECT_GT(best, 7000);
    // In milliseconds. 11.5 s less 1.3 s is about 10200, inside the range; a clock that also
    // counted the vortex would give about 11500 and fail here.
    EXPECT_LT(best, 11000);
    EXPECT_EQ(TextOf(first.dump, kVictory + "BestTime"), "best " + starlock::RunRecorder::FormatTime(best));
    EXPECT_TRUE(Active(first.dump, kVictory + "NewBest"));
    EXPECT_FALSE(Active(first.dump, kVictory + "AssistBadge"));
    // The ghosts folder lies beside the preference file, so the temporary directory keeps each
    // test's ghosts apart.
    EXPECT_TRUE(fs::is_regular_file(dir / "ghosts" / "Level_1.replay"));
    EXPECT_TRUE(fs::is_regular_file(dir / "ghosts" / "Level_1.path"));

    // The same run again only equals the best: no "new best!", the best stays.
    const Outcome again = Play(store, dir / "again.json", {});
    ASSERT_EQ(again.run.exitCode, 0) << again.run.output;
    // Equality holds because the same input gives the same time to the millisecond on each run;
    // the later comparisons of dumps and pictures lean on that too.
    EXPECT_EQ(Pref(again.dump, "BestTime1"), best);
    EXPECT_FALSE(Active(again.dump, kVictory + "NewBest"));
    EXPECT_EQ(TextOf(again.dump, kVictory + "BestTime"), "best " + starlock::RunRecorder::FormatTime(best));

    // A stored best that is slower is beaten.
    const Outcome faster =
        Play(store, dir / "faster.json", {"--pref", "BestTime1=int:" + std::to_string(best + 1)});
    // The stored best was set to best + 1, so the run wins by one millisecond, the smallest
    // possible margin.
    EXPECT_EQ(Pref(faster.dump, "BestTime1"), best);
    EXPECT_TRUE(Active(faster.dump, kVictory + "NewBest"));
}

TEST(BestTime, ShowsOnTheLevelGridTile) {
    testsupport::TempDir dir;
    const fs::path open = dir / "open.txt";
    // Opens the level grid half a second in, which leaves 1.5 s of the 2 s run for the page to
    // appear before the dump.
    ASSERT_TRUE(engine::WriteFileSafely(open, "0.5 click Canvas/MenuPage/Play\n"));
    const Outcome menu =
        Play(dir / "prefs.json", dir / "menu.json",
             {"--scene", "Main_Menu", "--pref", "BestTime1=int:14329", "--pref", "LevelUnLock=int:1"}, 2,
             open.string());
    ASSERT_EQ(menu.run.exitCode, 0) << menu.run.output;
    std::string tile1, tile2;
    // The tiles are found by the end of their path, so the test does not depend on where the grid
    // sits in the menu.
    for (const auto& o : menu.dump.at("objects")) {
        const std::string path = o.at("path");
        if (path.ends_with("/lv1/Active/BestTime")) tile1 = TextOf(menu.dump, path);
        if (path.ends_with("/lv2/Active/BestTime")) tile2 = TextOf(menu.dump, path);
    }
    // 14329 ms is 14 s and 329 ms; the hundredths are cut to 32, where rounding would give 33.
    EXPECT_EQ(tile1, "0:14.32");
    EXPECT_EQ(tile2, "") << "a level without a best time shows none";
}

TEST(BestTime, FormatsMinutesSecondsAndHundredths) {
    struct Case {
        int ms;
        const char* text;
    };
    // Minutes are not padded, hundredths are cut, and negative times show as zero. 754321 ms is 12
    // minutes (720000) plus 34321 ms, so "12:34.32"; 9 ms is less than one hundredth and shows as
    // "0:00.00".
    for (const Case& c : {Case{0, "0:00.00"}, Case{9, "0:00.00"}, Case{14329, "0:14.32"},
                          Case{60000, "1:00.00"}, Case{754321, "12:34.32"}, Case{-5, "0:00.00"}})
        EXPECT_EQ(starlock::RunRecorder::FormatTime(c.ms), c.text) << c.ms;
}

// The command line for the playback names no scene, input script or duration, so the level, the
// keys and the length must all come from the replay file that the winning run left behind.
TEST(SavedReplay, PlaysBackToTheSameResultHeadless) {
    testsupport::TempDir dir;
    const Outcome won = Play(dir / "prefs.json", dir / "won.json", {});
    ASSERT_EQ(won.run.exitCode, 0) << won.run.output;
    const fs::path replay = dir / "ghosts" / "Level_1.replay";
    ASSERT_TRUE(fs::is_regular_file(replay));
    // A fresh store: the replay carries the preferences the level read.
    const auto played = testsupport::RunStarlock({"--headless", "--assets", STARLOCK_ASSET_DIR, "--replay",
                                                  replay.string(), "--dump", (dir / "r.json").string()});
    EXPECT_EQ(played.exitCode, 0) << played.output;
    EXPECT_NE(played.output.find("Level_1 won with 3 stars"), std::string::npos) << played.output;
    const engine::Json dump = engine::Json::parse(testsupport::ReadFile(dir / "r.json"));
    // Read from the playback's own dump: the replayed win is recorded as a played one is.
    EXPECT_EQ(Pref(dump, "LeveStar1"), 3);
    EXPECT_EQ(Pref(dump, "BestTime1"), Pref(won.dump, "BestTime1")) << "the same run to the millisecond";
}

TEST(SavedReplay, ThatDoesNotWinSaysSo) {
    testsupport::TempDir dir;
    // The 3-star run cut after 4 s: the level is still undecided when its frames end.
    const Outcome part = Play(dir / "prefs.json", dir / "part.json", {}, 4);
    ASSERT_EQ(part.run.exitCode, 0) << part.run.output;
    // Saved with F9's operation, through a scripted click on the pause page's button.
    const fs::path script = dir / "save.txt";
    {
        // The run's first steps, then the pause page and its button.
        std::string text = "1.35 down LeftArrow\n2.20 down UpArrow\n2.65 up UpArrow\n";
        // Escape brings up the pause page half a second before the click, so the button is there
        // to be clicked; the remaining half second of the 4 s run leaves time for the file to be
        // written.
        text += "3.0 tap Escape\n3.5 click Level/Canvas/PausePage/SaveReplay\n";
        ASSERT_TRUE(engine::WriteFileSafely(script, text));
    }
    const Outcome saved = Play(dir / "prefs.json", dir / "saved.json", {}, 4, script.string());
    ASSERT_EQ(saved.run.exitCode, 0) << saved.run.output;
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(dir / "replays")) files.push_back(e.path());
    // Exactly one file: the first run saved none, and the single click saved one. It must be an
    // assertion that stops the test, since files[0] is read next.
    ASSERT_EQ(files.size(), 1u);
    EXPECT_TRUE(files[0].filename().string().starts_with("Level_1-"));
    const auto played = testsupport::RunStarlock(
        {"--headless", "--assets", STARLOCK_ASSET_DIR, "--replay", files[0].string()});
    // The exit code tells the outcomes apart: 0 for a win, 3 for a replay that ran but did not
    // win, 2 for a file that was refused.
    EXPECT_EQ(played.exitCode, 3) << played.output;
    EXPECT_NE(played.output.find("Level_1 not won"), std::string::npos) << played.output;
}

TEST(SavedReplay, BadFilesAreRefusedWithTheirFileAndLine) {
    testsupport::TempDir dir;
    struct Case {
        const char* what;
        std::string text;
        std::string says;
    };
    const std::string head = "#@ replay 1\n#@ level Level_1\n#@ version 0\n";
    // Each entry breaks one rule, with the text before it valid. In "endless frames" either count,
    // 99999999, is within the limit of 100000000; their sum, 199999998, is not, so the total must
    // be checked. "huge" adds 17 MiB of '#' and must be turned down for its size.
    const std::vector<Case> cases = {
        {"not a replay", "1.0 down LeftArrow\n", "not a replay"},
        {"damaged event", head + "1.0 down Shift\n", "line 4: unknown key 'Shift'"},
        {"truncated header", "#@ replay 1\n#@ level Level_1\n", "names no version"},
        {"hostile level", "#@ replay 1\n#@ level ../../etc/passwd\n", "line 2: 'level' takes a scene name"},
        {"not in the build", "#@ replay 1\n#@ level Level_99\n#@ version 0\n",
         "'Level_99' is not in this build's list"},
        {"bad frames", head + "#@ frames 0.016*0\n", "line 4: 'frames' takes SECONDS*COUNT"},
        {"endless frames", head + "#@ frames 0.01*99999999 0.01*99999999\n",
         "line 4: more than 100000000 frames"},
        {"unknown line", head + "#@ cheat on\n", "line 4: unknown replay line '#@ cheat'"},
        {"huge", head + std::string(17 << 20, '#'), "larger than"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path file = dir / "bad.replay";
        ASSERT_TRUE(engine::WriteFileSafely(file, c.text));
        const auto run = testsupport::RunStarlock(
            {"--headless", "--assets", STARLOCK_ASSET_DIR, "--replay", file.string()});
        EXPECT_EQ(run.exitCode, 2) << run.output;
        // The message names the file as it was given, besides the reason, so a player with several
        // replays knows which one is meant.
        EXPECT_NE(run.output.find(file.string()), std::string::npos) << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
    }
}

TEST(SavedReplay, FromAnotherVersionPlaysWithAWarning) {
    testsupport::TempDir dir;
    const fs::path file = dir / "old.replay";
    // The header is put in front of the plain input script, which shows that a replay is such a
    // script with '#@' lines added. A differing version warns and still plays to the win; it does
    // not refuse the file.
    ASSERT_TRUE(engine::WriteFileSafely(
        file, "#@ replay 1\n#@ level Level_1\n#@ version 0.0.1-old\n" + testsupport::ReadFile(kThreeStars)));
    const auto run =
        testsupport::RunStarlock({"--headless", "--assets", STARLOCK_ASSET_DIR, "--replay", file.string()});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("was saved by starlock 0.0.1-old"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("won with 3 stars"), std::string::npos) << run.output;
}

// The ghost is drawn only: the level plays exactly as it does without it.
TEST(Ghost, LeavesTheLevelExactlyAsItIsWithout) {
    // This win leaves the ghost that the runs in dir race against.
    testsupport::TempDir dir;
    const Outcome best = Play(dir / "prefs.json", dir / "best.json", {});
    ASSERT_EQ(best.run.exitCode, 0) << best.run.output;
    ASSERT_TRUE(fs::is_regular_file(dir / "ghosts" / "Level_1.path"));
    // Two stores alike but for the ghost's files; each run draws its last frame mid-race.
    testsupport::TempDir without;
    // The preferences must be copied too: without the same stored best time, the victory page and
    // the dumped prefs would differ for a reason that has nothing to do with the ghost.
    fs::copy_file(dir / "prefs.json", without / "prefs.json");
    // 6 s stops in the middle of the race; 22 s goes past the door, so the results are compared as
    // well.
    for (double seconds : {6.0, 22.0}) {
        SCOPED_TRACE(seconds);
        const Outcome with = Play(dir / "prefs.json", dir / "with.json",
                                  {"--screenshot", (dir / "with.png").string()}, seconds);
        const Outcome none = Play(without / "prefs.json", without / "none.json",
                                  {"--screenshot", (without / "none.png").string()}, seconds);
        ASSERT_EQ(with.run.exitCode, 0) << with.run.output;
        ASSERT_EQ(none.run.exitCode, 0) << none.run.output;
        // Alike but for the screenshot's own name in the log.
        auto withoutShot = [](engine::Json dump) {
            // The dump is taken by value, so the line is removed from a copy. The two screenshot
            // names differ by design and would make equal runs look different.
            auto& log = dump.at("log");
            log.erase(
                std::remove_if(log.begin(), log.end(),
                               [](const engine::Json& line) {
                                   return line.at("text").get<std::string>().starts_with("screenshot saved");
                               }),
                log.end());
            return dump.dump(1);
        };
        EXPECT_EQ(withoutShot(with.dump), withoutShot(none.dump));
        // Guards the comparison above from passing trivially: equal dumps mean something just when
        // a ghost was really drawn. That is asked mid-race, not after the finish.
        if (seconds < 10) {
            EXPECT_NE(testsupport::ReadFile(dir / "with.png"), testsupport::ReadFile(without / "none.png"))
                << "mid-race the ghost is in the picture";
        }
    }
}

// Compares a store that has a ghost against one that has none, both with the setting off.
// Byte-equal pictures mean that nothing of the ghost is left on screen.
TEST(Ghost, ASettingTurnsItOff) {
    testsupport::TempDir dir;
    ASSERT_EQ(Play(dir / "prefs.json", dir / "best.json", {}).run.exitCode, 0);
    const Outcome off = Play(dir / "prefs.json", dir / "off.json",
                             {"--pref", "GhostShown=int:0", "--screenshot", (dir / "off.png").string()}, 6);
    testsupport::TempDir without;
    const Outcome none =
        Play(without / "prefs.json", without / "none.json",
             {"--pref", "GhostShown=int:0", "--screenshot", (without / "none.png").string()}, 6);
    ASSERT_EQ(off.run.exitCode, 0) << off.run.output;
    EXPECT_EQ(testsupport::ReadFile(dir / "off.png"), testsupport::ReadFile(without / "none.png"));
}

TEST(Ghost, FromAnotherBuildIsStillShownAndMarked) {
    testsupport::TempDir dir;
    ASSERT_EQ(Play(dir / "prefs.json", dir / "best.json", {}).run.exitCode, 0);
    const fs::path file = dir / "ghosts" / "Level_1.path";
    // Taken before the file is rewritten below, as the reference picture of a ghost from this
    // build.
    const Outcome ours =
        Play(dir / "prefs.json", dir / "ours.json", {"--screenshot", (dir / "ours.png").string()}, 6);
    std::string text = testsupport::ReadFile(file);
    const auto at = text.find("#@ version ");
    ASSERT_NE(at, std::string::npos);
    // Replaces the version line up to, but not including, its newline, so the rest of the file,
    // samples included, stays as the game wrote it.
    text.replace(at, text.find('\n', at) - at, "#@ version 0.0.1-old");
    ASSERT_TRUE(engine::WriteFileSafely(file, text));
    const Outcome old =
        Play(dir / "prefs.json", dir / "old.json", {"--screenshot", (dir / "old.png").string()}, 6);
    ASSERT_EQ(old.run.exitCode, 0) << old.run.output;
    EXPECT_EQ(old.run.output.find("ghost"), std::string::npos) << "no warning: " << old.run.output;
    EXPECT_NE(testsupport::ReadFile(dir / "old.png"), testsupport::ReadFile(dir / "ours.png"))
        << "another build's ghost is tinted and labelled";
    // A third picture with the ghost off. Differing from the reference alone could also mean that
    // the ghost had vanished; differing from this one shows it is drawn.
    const Outcome none = Play(dir / "prefs.json", dir / "none.json",
                              {"--pref", "GhostShown=int:0", "--screenshot", (dir / "none.png").string()}, 6);
    EXPECT_NE(testsupport::ReadFile(dir / "old.png"), testsupport::ReadFile(dir / "none.png"))
        << "it is shown";
}

TEST(Ghost, DamagedPathIsLeftOutWithAWarning) {
    testsupport::TempDir dir;
    // No run has won in this directory yet, so the folder has to be made by hand.
    fs::create_directories(dir / "ghosts");
    ASSERT_TRUE(engine::WriteFileSafely(dir / "ghosts" / "Level_1.path",
                                        "#@ ghost 1\n#@ level Level_1\n#@ sprite /etc/passwd\n1 2 0 0\n"));
    const Outcome run = Play(dir / "prefs.json", dir / "run.json", {}, 6);
    // A damaged ghost costs a warning, not the level: the run still ends normally.
    ASSERT_EQ(run.run.exitCode, 0) << run.run.output;
    EXPECT_NE(run.run.output.find("Level_1.path: line 3: 'sprite' takes a picture path under sprites/"),
              std::string::npos)
        << run.run.output;
}

TEST(GhostPath, ReadsBackWhatItWrites) {
    starlock::GhostPath path;
    path.level = "Level_1";
    path.version = "1.2.3";
    path.seconds = 2.5f;
    path.sprites = {"sprites/player_idle_0.png", "sprites/player_run_0.png"};
    // Here the picture index comes before the flip flag, whereas a line in the file has FACING
    // third and PICTURE fourth.
    path.samples = {{1.25f, -3.5f, 0, false}, {1.5f, -3.25f, 1, true}};
    starlock::GhostPath again;
    std::string error;
    ASSERT_TRUE(again.Parse(path.Format(), &error)) << error;
    EXPECT_EQ(again.level, "Level_1");
    EXPECT_EQ(again.version, "1.2.3");
    EXPECT_FLOAT_EQ(again.seconds, 2.5f);
    EXPECT_EQ(again.sprites, path.sprites);
    ASSERT_EQ(again.samples.size(), 2u);
    EXPECT_FLOAT_EQ(again.samples[1].x, 1.5f);
    EXPECT_TRUE(again.samples[1].flipX);
    EXPECT_EQ(again.At(0)->sprite, 0);
    // Samples are 1/60 s apart, so this time falls on the second one.
    EXPECT_EQ(again.At(1.0 / 60.0)->sprite, 1);
    EXPECT_EQ(again.At(100)->sprite, 1) << "past its end the ghost waits at the door";
}

TEST(GhostPath, RefusesDamagedAndHostileFiles) {
    const std::string head = "#@ ghost 1\n#@ level Level_1\n#@ sprite sprites/a.png\n";
    struct Case {
        std::string text, says;
    };
    // head lists one picture, so 0 is the sole valid PICTURE and "1 2 0 1" is refused for its last
    // number. In "1 2 3 0" the third number, FACING, is the bad one.
    for (const Case& c :
         {Case{"1 2 0 0\n", "line 1: not a ghost path"},
          Case{"#@ ghost 2\n", "line 1: this game reads ghost format 1"},
          Case{head + "1 2 0 1\n", "line 4: PICTURE is the number"},
          Case{head + "1 2 3 0\n", "line 4: FACING is 0 or 1"}, Case{head + "1e9 2 0 0\n", "line 4: X and Y"},
          Case{head + "99999999999 2 0 0\n", "line 4: X and Y"},
          Case{head + "1 2 0\n", "line 4: a sample is"},
          Case{"#@ ghost 1\n#@ sprite sprites/../../x.png\n", "line 2: 'sprite' takes"},
          Case{"#@ ghost 1\n", "names no level"}}) {
        starlock::GhostPath path;
        std::string error;
        EXPECT_FALSE(path.Parse(c.text, &error)) << c.text;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.text << " -> " << error;
        // After a failed Parse there are no samples left to draw from, whatever line it stopped
        // at.
        EXPECT_TRUE(path.samples.empty());
    }
}

// The stored best of 999999 ms is far slower than the recorded run, so a normal win would replace
// it; finding it unchanged shows that the assist held it back. Each setting gets its own store
// file.
TEST(Assist, ResultsNeverOverwriteTheBestTimeAndStillPayStars) {
    testsupport::TempDir dir;
    for (const char* pref : {"AssistHearts=int:1", "AssistNoClock=int:1"}) {
        SCOPED_TRACE(pref);
        const Outcome run = Play(dir / (std::string(pref) + ".json"), dir / "assist.json",
                                 {"--pref", pref, "--pref", "BestTime1=int:999999"});
        ASSERT_EQ(run.run.exitCode, 0) << run.run.output;
        EXPECT_TRUE(Active(run.dump, kVictory + "AssistBadge"));
        EXPECT_FALSE(Active(run.dump, kVictory + "NewBest"));
        EXPECT_EQ(Pref(run.dump, "BestTime1"), 999999);
        EXPECT_EQ(Pref(run.dump, "LeveStar1"), 3) << "every heart kept, time left and every star";
        // Both stores share this directory, so neither assisted win may leave a ghost in it.
        EXPECT_FALSE(fs::exists(dir / "ghosts"));
    }
}

TEST(Assist, SpeedScalesGameTimeButNotRealTime) {
    testsupport::TempDir dir;
    for (int speed : {100, 90, 80, 70}) {
        SCOPED_TRACE(speed);
        const Outcome run = Play(dir / "prefs.json", dir / "speed.json",
                                 {"--pref", "AssistSpeed=int:" + std::to_string(speed)}, 3, "");
        ASSERT_EQ(run.run.exitCode, 0) << run.run.output;
        // 3 s at 60 frames a second is 180 frames at any speed; what shrinks is the game time, for
        // example 3.0 * 70 / 100 = 2.1 s.
        EXPECT_EQ(run.dump.at("frame"), 180);
        EXPECT_NEAR(run.dump.at("time").get<double>(), 3.0 * speed / 100.0, 1e-3);
        // The level's own clock runs on game time too.
        EXPECT_EQ(run.dump.at("timeScale"), 1.0);
    }
}

}  // namespace
