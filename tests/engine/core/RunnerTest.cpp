// The headless runner: the game binary run twice with the same arguments writes the same dump
// byte for byte, the dump holds what tools read from it, and bad options exit with 2.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Behaviour.hpp"
#include "engine/Input.hpp"
#include "engine/Log.hpp"
#include "engine/PlayerPrefs.hpp"
#include "engine/Random.hpp"
#include "engine/Registry.hpp"
#include "engine/Runner.hpp"
#include "engine/Time.hpp"
#include "support/SceneFixture.hpp"

namespace {

using namespace engine;
using testsupport::ReadFile;
using testsupport::RunStarlock;
using testsupport::TempDir;

// Path to the fixtures built from the STARLOCK_TEST_DIR macro: the asset root of the in-process
// runs, and the prefix of the scene and input paths handed to the game binary.
const std::string kFixtures = std::string(STARLOCK_TEST_DIR) + "/engine/core/fixtures";

/// Moves with the keys and the axis, wobbles by the random generator, and leaves traces in the
/// log and the preference store: everything a dump shows.
class Wanderer final : public Behaviour {
public:
    // The names given here are the keys under "fields" in the dump, so renaming one breaks both
    // the scene fixture that sets it and the checks below.
    static void Describe(Fields<Wanderer>& f) {
        f("speed", &Wanderer::speed);
        f("follow", &Wanderer::follow);
        f("jumps", &Wanderer::jumps);
        f("clicks", &Wanderer::clicks);
    }
    float speed = 1;
    Ref<GameObject> follow;
    int jumps = 0;
    int clicks = 0;

    void Start() override { StartCoroutine(Report(), "Report"); }
    void Update() override {
        // Scaled by the frame's length, so x depends on how long the input is held: 0.5 s at speed
        // 3 gives 1.5, then the axis at -0.5 for 0.3 s takes 0.45 back, leaving 1.05.
        float dx = Input::GetAxisRaw("Horizontal") * speed * Time::deltaTime;
        // Goes into y alone. Each frame's draw makes the dump depend on the seed, while x stays a
        // plain measure of the input.
        float wobble = Random::Range(-0.01f, 0.01f);
        transform()->Translate({dx, wobble, 0});
        // Counts the press and not the frames it is held, so one press of Space in the script
        // leaves jumps at 1.
        if (Input::GetKeyDown(KeyCode::Space)) ++jumps;
        // Matches the click by its path text. The Determinism scene lists no Canvas object, so the
        // script's click has to arrive here without one.
        for (const PointerAction& a : Input::PointerActions())
            if (a.kind == PointerAction::Kind::Click && a.uiPath == "Canvas/Pause Button") ++clicks;
    }

private:
    // Runs beside Update and needs about 1.5 s of game time to finish. The 2 s runs get both log
    // lines and the preference; a 10-frame run ends before the first wait does.
    Coroutine Report() {
        co_await WaitForSeconds{1.0f};
        Log::Info("walked to " + std::to_string(transform()->position().x));
        // No --pref option sets this key, so finding it in the dump shows that preferences written
        // during the run are included, not just those given at the start.
        PlayerPrefs::SetInt("Rolls", Random::Range(0, 1000));
        co_await WaitForSecondsRealtime{0.5f};
        Log::Warning("still here");
    }
};

// Calls the runner inside the test process instead of starting the binary, because the Wanderer
// type exists only here and has to be registered through the hooks. Returns the exit code the
// program would have had.
int RunInProcess(std::vector<std::string> args) {
    RunnerHooks hooks;
    hooks.registerTypes = [](Registry& r) { r.Register<Wanderer>("Wanderer"); };
    hooks.defaultAssetRoot = kFixtures;
    // RunMain reads its arguments as main does, with the program's name first. The insertion has
    // to come before the pointers are taken below, since it moves the strings.
    args.insert(args.begin(), "starlock");
    std::vector<char*> argv;
    // The pointers refer to the characters inside args, which is a copy owned by this call, so
    // args must stay unchanged until RunMain returns.
    for (auto& a : args) argv.push_back(a.data());
    // The log is shared by the whole process. Lines left from an earlier run would otherwise reach
    // this run's dump, and two equal runs would no longer compare equal.
    Log::Clear();
    return RunMain(static_cast<int>(argv.size()), argv.data(), hooks);
}

// The in-process runs change process-wide state: the log, the preference store and the asset root.
// The fixture sets up the first two before each test and puts all three back after it.
class Runner : public ::testing::Test {
protected:
    void SetUp() override {
        Log::Clear();
        PlayerPrefs::OpenInMemory();
    }
    void TearDown() override {
        Log::Clear();
        Log::SetFile("");
        PlayerPrefs::OpenInMemory();
        // RunInProcess makes the fixtures folder the default asset root; later tests in this
        // process expect the real assets.
        Assets::SetRoot(STARLOCK_ASSET_DIR);
    }
    TempDir tmp;
};

TEST_F(Runner, SameArgumentsGiveByteIdenticalDumps) {
    // Varies the dump path and the seed alone, so a difference between two dumps can be put down
    // to the seed. The three preferences cover an int, a string with a space in it and a float.
    auto args = [&](const std::string& dump, const std::string& seed) {
        return std::vector<std::string>{"--headless",
                                        "--scene",
                                        "Determinism",
                                        "--seconds",
                                        "2",
                                        "--input",
                                        kFixtures + "/determinism.input",
                                        "--seed",
                                        seed,
                                        "--pref",
                                        "Coins=int:5",
                                        "--pref",
                                        "Name=string:Star lock",
                                        "--pref",
                                        "Volume=float:0.5",
                                        "--dump",
                                        dump};
    };
    ASSERT_EQ(RunInProcess(args((tmp / "a.json").string(), "42")), 0);
    ASSERT_EQ(RunInProcess(args((tmp / "b.json").string(), "42")), 0);
    ASSERT_EQ(RunInProcess(args((tmp / "c.json").string(), "43")), 0);
    std::string a = ReadFile(tmp / "a.json"), b = ReadFile(tmp / "b.json"), c = ReadFile(tmp / "c.json");
    // Two empty reads would compare equal, so the comparison below means something only once this
    // holds.
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);  // the seed reaches the game

    Json d = Json::parse(a);
    std::vector<std::string> keys;
    for (auto it = d.begin(); it != d.end(); ++it) keys.push_back(it.key());
    // Compares the order as well as the names. The order is not alphabetical, so both the dump and
    // the Json type have to keep keys as they were written.
    EXPECT_EQ(keys,
              (std::vector<std::string>{"scene", "frame", "time", "timeScale", "objects", "prefs", "log"}));
    EXPECT_EQ(d["scene"], "Determinism");
    // No --dt is given: 2 s at the default step of 1/60 s is 120 frames.
    EXPECT_EQ(d["frame"], 120);
    EXPECT_NEAR(d["time"].get<double>(), 2.0, 1e-5);
    EXPECT_EQ(d["timeScale"], 1.0);
    std::vector<std::string> paths;
    for (auto& o : d["objects"]) paths.push_back(o["path"]);
    // A child is listed by its full path, after its parent. Rig is inactive and still has to
    // appear.
    EXPECT_EQ(paths, (std::vector<std::string>{"Main Camera", "Walker", "Walker/Hat", "Rig"}));
    const Json& walker = d["objects"][1];
    EXPECT_EQ(walker["name"], "Walker");
    EXPECT_EQ(walker["tag"], "Player");
    EXPECT_EQ(walker["layer"], 8);
    EXPECT_EQ(walker["active"], true);
    EXPECT_EQ(d["objects"][3]["active"], false);
    EXPECT_NEAR(d["objects"][2]["rotation"].get<double>(), 15.0, 1e-4);
    EXPECT_EQ(d["objects"][2]["scale"], Json::parse("[0.5, 0.5, 1.0]"));
    // Right arrow for 0.5 s at speed 3, then the axis at -0.5 for 0.3 s: about 1.05 to the right.
    EXPECT_NEAR(walker["position"][0].get<double>(), 1.05, 0.06);
    ASSERT_EQ(walker["components"].size(), 1u);
    const Json& w = walker["components"][0];
    EXPECT_EQ(w["type"], "Wanderer");
    EXPECT_EQ(w["enabled"], true);
    EXPECT_EQ(w["fields"]["speed"], 3.0);
    // A reference to an object is dumped as text that identifies it, not as a nested copy of the
    // object.
    EXPECT_EQ(w["fields"]["follow"], "Rig");
    EXPECT_EQ(w["fields"]["jumps"], 1);
    EXPECT_EQ(w["fields"]["clicks"], 1);
    // The type prefix of --pref decides the JSON type: int:5 comes out as the number 5, not as the
    // string "5".
    EXPECT_EQ(d["prefs"]["Coins"], 5);
    EXPECT_EQ(d["prefs"]["Name"], "Star lock");
    EXPECT_EQ(d["prefs"]["Volume"], 0.5);
    // The value is drawn from the seeded generator, so only its presence is checked.
    EXPECT_TRUE(d["prefs"].contains("Rolls"));
    ASSERT_EQ(d["log"].size(), 2u);
    EXPECT_EQ(d["log"][0]["level"], "info");
    // Finding the text at position 0 makes this a prefix test. The digits after the point depend
    // on how the steps round, so they are left open.
    EXPECT_EQ(d["log"][0]["text"].get<std::string>().rfind("walked to 1.", 0), 0u);
    EXPECT_EQ(d["log"][1], Json::parse(R"({"level": "warning", "text": "still here"})"));
}

// --input-jitter moves the script's key events by amounts drawn from the seed: the same seed
// walks the same distance again, and 0 plays the script as written.
TEST_F(Runner, InputJitterMovesKeyEventsTheSameWayForOneSeed) {
    // Returns the Walker's final x; it is objects[1], after the camera. The check inside is an
    // EXPECT because a failing ASSERT returns without a value, which a lambda returning double
    // cannot do.
    auto walked = [&](const std::string& jitter, const std::string& name) {
        const std::string dump = (tmp / name).string();
        EXPECT_EQ(RunInProcess({"--headless", "--scene", "Determinism", "--seconds", "2", "--input",
                                kFixtures + "/determinism.input", "--seed", "42", "--input-jitter", jitter,
                                "--dump", dump}),
                  0);
        return Json::parse(ReadFile(dump))["objects"][1]["position"][0].get<double>();
    };
    const double asWritten = walked("0", "plain.json");
    const double once = walked("50", "a.json"), again = walked("50", "b.json");
    // Exact equality of doubles is intended: the same seed must give the same shifts, and so the
    // same arithmetic in every frame.
    EXPECT_EQ(once, again);
    EXPECT_NE(once, asWritten);
    // The right arrow's press and release each move by at most 50 ms, at 3 units per second.
    EXPECT_NEAR(once, asWritten, 2 * 0.05 * 3 + 0.06);
}

// Frames 4 and 8 are due by the interval; 10 is not a multiple of 4 and is written because the run
// ends there.
TEST_F(Runner, DumpEveryKWritesASeriesEndingWithTheFinalState) {
    ASSERT_EQ(RunInProcess({"--headless", "--scene", "Determinism", "--frames", "10", "--dump-every", "4",
                            "--dump", (tmp / "s.json").string()}),
              0);
    Json s = Json::parse(ReadFile(tmp / "s.json"));
    // With --dump-every the file holds an array of dumps, where a plain --dump writes a single
    // object.
    ASSERT_TRUE(s.is_array());
    std::vector<int> frames;
    for (auto& d : s) frames.push_back(d["frame"]);
    EXPECT_EQ(frames, (std::vector<int>{4, 8, 10}));
}

// Starts the real program twice, so nothing left in memory by the first run can help the second.
// The scene is given as a path to a file here, not as a bare name under the asset root.
TEST_F(Runner, TheGameBinaryRepeatsItselfExactly) {
    auto run = [&](const std::string& dump) {
        return RunStarlock({"--headless", "--scene", kFixtures + "/scenes/Plain.json", "--frames", "90",
                            "--dt", "0.02", "--input", kFixtures + "/determinism.input", "--seed", "9",
                            "--pref", "LevelUnlock=int:3", "--log", (tmp / "log.txt").string(), "--dump",
                            dump});
    };
    auto first = run((tmp / "1.json").string());
    ASSERT_EQ(first.exitCode, 0) << first.output;
    auto second = run((tmp / "2.json").string());
    ASSERT_EQ(second.exitCode, 0) << second.output;
    std::string a = ReadFile(tmp / "1.json");
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, ReadFile(tmp / "2.json"));
    Json d = Json::parse(a);
    EXPECT_EQ(d["scene"], "Plain");
    EXPECT_EQ(d["frame"], 90);
    // 90 frames of 0.02 s each.
    EXPECT_NEAR(d["time"].get<double>(), 1.8, 1e-5);
    EXPECT_EQ(d["prefs"]["LevelUnlock"], 3);
    // Without this flag the test would pass with no checks made if the object were missing from
    // the dump.
    bool edge = false;
    for (auto& o : d["objects"])
        if (o["path"] == "Ground/Edge") {
            edge = true;
            EXPECT_NEAR(o["position"][0].get<double>(), 10.0, 1e-4);  // under a parent scaled 20 wide
            EXPECT_NEAR(o["rotation"].get<double>(), 30.0, 1e-4);
        }
    EXPECT_TRUE(edge);
}

TEST_F(Runner, BadOptionsExitWithTwo) {
    // Each row is added at the end of a valid command line, which is how a lone --frames comes to
    // lack its value. 1e39 is a well-formed number but beyond the largest float, about 3.4e38.
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"},
        {"--frames"},
        {"--frames", "ten"},
        {"--frames", "-1"},
        {"--seconds", "-2"},
        {"--frames", "1", "--seconds", "1"},
        {"--dt", "0"},
        {"--dt", "2"},
        {"--seed", "x"},
        {"--dump-every", "0"},
        {"--pref", "NoValue"},
        {"--pref", "Coins=5"},
        {"--pref", "Coins=int:many"},
        {"--pref", "Coins=bool:1"},
        {"--input", "/nonexistent/script.input"},
        // Frame counts that overflow, or are beyond any run: checked as numbers, never cast.
        {"--seconds", "1e18"},
        {"--seconds", "1e300"},
        {"--dt", "1e-300"},
        {"--seconds", "2000000"},
        {"--seconds", "1000000", "--dt", "0.001"},
        {"--input", tmp.path().string()},  // a folder
        {"--pref", "Volume=float:1e39"},
        {"--scene", ""},
        {"--input-jitter", "-1"},
        {"--input-jitter", "1001"},
        {"--input-jitter", "50"},  // with no --input to shift
    };
    for (const auto& c : cases) {
        // Valid by itself, so the exit code comes from the options of the row.
        std::vector<std::string> args = {"--headless", "--scene", kFixtures + "/scenes/Plain.json"};
        args.insert(args.end(), c.begin(), c.end());
        auto r = RunStarlock(args);
        // Names the row in a failure message; the exit code alone would not tell which one failed.
        std::string shown;
        for (auto& a : c) shown += a + " ";
        EXPECT_EQ(r.exitCode, 2) << shown << "\n" << r.output;
        EXPECT_NE(r.output.find("starlock: "), std::string::npos) << shown;
    }
    // A bad input script names its line.
    testsupport::WriteFile(tmp / "bad.input", "0.0 down RightArrow\n0.5 jump Space\n");
    auto r = RunStarlock({"--headless", "--input", (tmp / "bad.input").string()});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.output.find("bad.input: line 2: unknown command 'jump'"), std::string::npos) << r.output;
    // A scene that cannot be loaded is a failed run, not a bad option.
    auto missing =
        RunStarlock({"--headless", "--scene", kFixtures + "/scenes/Nowhere.json", "--frames", "1"});
    EXPECT_EQ(missing.exitCode, 1) << missing.output;
    // So is a screenshot that cannot be written.
    auto shot = RunStarlock({"--headless", "--scene", kFixtures + "/scenes/Plain.json", "--frames", "1",
                             "--screenshot", "/nonexistent/folder/shot.png"});
    EXPECT_EQ(shot.exitCode, 1) << shot.output;
    auto help = RunStarlock({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.output.find("--dump-every K"), std::string::npos);
    EXPECT_NE(help.output.find("--seconds S"), std::string::npos);
    // The messages say what the value should be.
    for (const auto& [args, message] : std::vector<std::pair<std::vector<std::string>, std::string>>{
             {{"--seconds", "1e18"}, "--seconds takes a number of seconds in 0..1000000"},
             {{"--dt", "1e-300"}, "--dt takes seconds in (0, 1]"},
             {{"--seconds", "1000000", "--dt", "0.001"}, "makes more than 100000000 frames"},
             {{"--input", tmp.path().string()}, "is a folder, not a file"},
             {{"--pref", "V=float:1e39"}, "--pref V: bad float"},
             {{"--scene", ""}, "--scene needs a value"}}) {
        // No scene is given, so each message has to come from checking the options. 1000000 s is
        // within the range of --seconds, but at 0.001 s a frame it makes 1000000000 frames, ten
        // times the limit.
        std::vector<std::string> all = {"--headless"};
        all.insert(all.end(), args.begin(), args.end());
        auto bad = RunStarlock(all);
        EXPECT_EQ(bad.exitCode, 2);
        EXPECT_NE(bad.output.find(message), std::string::npos) << bad.output;
    }
}

}  // namespace

namespace {

namespace fs = std::filesystem;

// Calls the search directly, with each place passed in as a value, so the order can be tested
// without touching the environment or installing anything.
TEST(AssetSearch, TheFirstPlaceThatGivesAFolderWins) {
    TempDir tmp;
    // The installed folder is worked out from the program's own path: prefix/bin/starlock leads to
    // prefix/share/starlock.
    const fs::path prefix = tmp / "prefix", installed = prefix / "share" / "starlock";
    const fs::path exe = prefix / "bin" / "starlock", source = tmp / "src" / "assets";
    const fs::path bare = tmp / "bare" / "bin" / "starlock";  // nothing installed beside it
    // Just the installed and source folders are made. The test creates neither /given nor /env,
    // yet both are expected to win, and the program file itself is never created either.
    fs::create_directories(installed);
    fs::create_directories(source);
    struct Case {
        const char* what;
        AssetSearch search;
        fs::path folder;
        std::string from;
    };
    // Going down the rows, the places already covered are left blank, so the next one in order has
    // to win. The row with .. leaves the source tree blank too, so only the installed folder can
    // satisfy it.
    const std::vector<Case> cases = {
        {"--assets first", {"/given", "/env", exe, source.string()}, "/given", "--assets"},
        {"then STARLOCK_ASSETS", {"", "/env", exe, source.string()}, "/env", "STARLOCK_ASSETS"},
        {"then beside the program", {"", "", exe, source.string()}, installed, "installed"},
        {"a path with .. in it",
         {"", "", prefix / "bin" / ".." / "bin" / "starlock", ""},
         installed,
         "installed"},
        {"then the source tree", {"", "", bare, source.string()}, source, "source tree"},
        {"program unknown", {"", "", fs::path(), source.string()}, source, "source tree"},
        {"nothing anywhere", {"", "", bare, (tmp / "gone").string()}, fs::path(), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const AssetRoot found = FindAssetRoot(c.search);
        // Paths compare by their spelling, not by the folder they lead to, so the row with ..
        // passes only if the result has been normalised.
        EXPECT_EQ(found.folder, c.folder);
        EXPECT_EQ(found.from, c.from);
    }
    // With nothing found, the message names every place looked at.
    const AssetRoot none = FindAssetRoot({"", "", bare, (tmp / "gone").string()});
    // The installed place is listed as the folder worked out from the program's path, not as the
    // path of the program.
    EXPECT_NE(none.tried.find((tmp / "bare" / "share" / "starlock").string()), std::string::npos)
        << none.tried;
    EXPECT_NE(none.tried.find((tmp / "gone").string()), std::string::npos) << none.tried;
}

TEST(AssetSearch, TheGameSaysWhichFolderItUses) {
    auto given = RunStarlock({"--print-assets", "--assets", kFixtures});
    EXPECT_EQ(given.exitCode, 0) << given.output;
    // Position 0 and the newline together require the folder to be the whole first line, so a
    // script can read it from there.
    EXPECT_EQ(given.output.find(kFixtures + "\n"), 0u) << given.output;
    EXPECT_NE(given.output.find("from --assets"), std::string::npos) << given.output;
    // The build folder has no share/starlock beside it: a developer build uses the source tree.
    ::unsetenv("STARLOCK_ASSETS");
    auto developer = RunStarlock({"--print-assets"});
    EXPECT_EQ(developer.exitCode, 0) << developer.output;
    EXPECT_EQ(developer.output.find(std::string(STARLOCK_ASSET_DIR) + "\n"), 0u) << developer.output;
    ::setenv("STARLOCK_ASSETS", kFixtures.c_str(), 1);
    // Has to run while the variable is set, since the child gets it by inheritance. It is unset
    // straight afterwards so that later runs do not pick it up.
    auto environment = RunStarlock({"--print-assets"});
    ::unsetenv("STARLOCK_ASSETS");
    EXPECT_EQ(environment.output.find(kFixtures + "\n"), 0u) << environment.output;
}

TEST(ManPage, IsMadeFromTheOptionTable) {
    auto version = RunStarlock({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.output.rfind("starlock ", 0), 0u) << version.output;
    auto man = RunStarlock({"--man-page"});
    ASSERT_EQ(man.exitCode, 0) << man.output;
    EXPECT_EQ(man.output.rfind(".TH STARLOCK 6 ", 0), 0u) << man.output.substr(0, 200);
    // The newlines on both sides make each heading match a whole line, so the same words inside a
    // paragraph do not count.
    for (const char* section :
         {"\n.SH NAME\n", "\n.SH SYNOPSIS\n", "\n.SH DESCRIPTION\n", "\n.SH OPTIONS\n", "\n.SH CONTROLS\n",
          "\n.SH EXIT STATUS\n", "\n.SH ENVIRONMENT\n", "\n.SH FILES\n"})
        EXPECT_NE(man.output.find(section), std::string::npos) << section;
    // In roff, \& before a dot turns a request into ordinary text, so the heading would be printed
    // as it stands instead of starting a section.
    EXPECT_EQ(man.output.find("\\&.SH"), std::string::npos) << "a section heading written as text";
    // Every option of --help has its entry, its dashes written as roff's minus signs.
    const std::string help = RunnerUsage(true);
    int options = 0;
    // An option's entry in the help is a line that starts with two spaces and two dashes;
    // continuing from at + 1 moves on to the next such line.
    for (std::size_t at = help.find("\n  --"); at != std::string::npos; at = help.find("\n  --", at + 1)) {
        // at is the newline, so the name starts three characters later and runs to the next space
        // or line end. With at = 100, --seconds S has its name at 103 and the space at 112, which
        // gives a length of 9.
        const std::string name = help.substr(at + 3, help.find_first_of(" \n", at + 3) - at - 3);
        std::string roff;
        // --dump-every becomes \-\-dump\-every.
        for (char c : name) roff += c == '-' ? std::string("\\-") : std::string(1, c);
        EXPECT_NE(man.output.find("\\fB" + roff + "\\fR"), std::string::npos) << name;
        ++options;
    }
    // If the layout of the help changed, the loop could match nothing and pass without a single
    // check.
    EXPECT_GT(options, 0);
    // No line of text starts like a roff request by accident.
    EXPECT_EQ(man.output.find("\n'"), std::string::npos);
}

}  // namespace
