// The built game, headless, reading its service info from a loopback HTTP server.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Json.hpp"
#include "services/API.hpp"
#include "support/LoopbackServer.hpp"
#include "support/SceneFixture.hpp"

namespace {

// Runs the game and the report script as separate processes and judges them by what they leave
// behind: exit codes, printed text and the files they write. The menu run is read through its JSON
// dump, in which TextOf and Active look up objects by scene path. Each test puts its input into a
// temporary folder of its own before it starts the process.
std::string TextOf(const engine::Json& dump, const std::string& path) {
    for (const auto& o : dump.at("objects"))
        if (o.at("path") == path)
            for (const auto& c : o.at("components"))
                if (c.at("type") == "Text") return c.at("fields").at("text");
    // A missing object and one without a Text both end here, so comparing with a non-empty text
    // also proves that the object exists.
    return {};
}

bool Active(const engine::Json& dump, const std::string& path) {
    for (const auto& o : dump.at("objects"))
        if (o.at("path") == path) return o.at("active").get<bool>();
    // A missing object counts as inactive, so a true result proves both that it exists and that it
    // is active.
    return false;
}

TEST(RemoteConfigRun, TheMenuAfterTheSplashHasInterstitialsOnAndOffersTheUpdate) {
    // Starting from the built-in info changes just the fields under test. One more than the
    // built-in version code makes the update newer, whatever that code is.
    engine::Json infor = starlock::API::AndroidApiInfor().ToJson();
    infor["IsUseInterstitial"] = true;
    infor["versionCode"] = infor["versionCode"].get<int>() + 1;
    infor["whatNewVersion"] = "Starlock 0.2: new levels";
    testsupport::LoopbackServer server;
    // The info is dumped to a string first, because the config holds it as text and not as a
    // nested object.
    server.Serve("/config.json", engine::Json{{"apiInfor_android", infor.dump()}}.dump());
    ASSERT_TRUE(server.Start());

    testsupport::TempDir dir;
    testsupport::WriteFile(dir / "ads.json", R"({"interstitial": {"load": ["filled"]}})");
    // The game as a player starts it: the splash fetches, then hands over to the menu.
    auto result = testsupport::RunStarlock({"--headless", "--scene", "Splash", "--assets", STARLOCK_ASSET_DIR,
                                            "--remote-config", server.Url("/config.json"), "--ads",
                                            (dir / "ads.json").string(), "--seconds", "13", "--dump",
                                            (dir / "dump.json").string()});
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const engine::Json dump = engine::Json::parse(testsupport::ReadFile(dir / "dump.json"));
    EXPECT_EQ(dump.at("scene"), "Main_Menu");
    EXPECT_EQ(server.requests.load(), 1);  // one fetch per run, the menu's facade does not fetch again
    EXPECT_TRUE(Active(dump, "Canvas/MenuPage/MoreGamesRow"));

    EXPECT_TRUE(Active(dump, "Dialog/Panel"));
    EXPECT_EQ(TextOf(dump, "Dialog/Panel/Box/Title"), "UPDATE");
    EXPECT_EQ(TextOf(dump, "Dialog/Panel/Box/Message"), "Starlock 0.2: new levels");
    // Events of other ad kinds carry no interstitial key and are passed over. Comparing the whole
    // list checks the order too, and that the ad was requested once and nothing further happened
    // to it.
    std::vector<std::string> steps;
    for (const auto& e : dump.at("analytics"))
        if (e.at("event") == "Ads" && e.at("params").contains("interstitial"))
            steps.push_back(e.at("params").at("interstitial"));
    EXPECT_EQ(steps, (std::vector<std::string>{"request", "loaded"}));
    EXPECT_TRUE(dump.at("ads").at("interstitial").at("loaded").get<bool>());
}

}  // namespace

namespace {

TEST(LoadAdsIdsCommand, FillsTheDocumentFromALocalSheet) {
    testsupport::TempDir dir;
    // Carriage returns everywhere, a row with too few cells, and a stop line with an empty first cell.
    testsupport::WriteFile(
        dir / "sheet.csv",
        "AppName,Unused,Banner,Interstitial,Reward,AppId,Other\r\n"
        "Starlock,x,ca-app-pub-1234567890123456/1111111111,ca-app-pub-1234567890123456/2222222222,"
        "ca-app-pub-1234567890123456/3333333333,ca-app-pub-1234567890123456~4444444444,zzz\r\n"
        "Short,y\r\n"
        ",stop here\r\n"
        "Hidden,z,a,b,c,d\r\n");
    // Rows count from 1 after the header, so row 1 is Starlock, row 2 is Short and row 3 would be
    // the stop line.
    auto ok = testsupport::RunStarlock({"--load-ads-ids", (dir / "sheet.csv").string(), "--row", "1"});
    ASSERT_EQ(ok.exitCode, 0) << ok.output;
    const engine::Json doc = engine::Json::parse(ok.output);
    EXPECT_EQ(doc.at("AppName"), "Starlock");
    // Comes from the third column; the second, Unused, is skipped.
    EXPECT_EQ(doc.at("BannerId"), "ca-app-pub-1234567890123456/1111111111");
    EXPECT_EQ(doc.at("InterstitialId"), "ca-app-pub-1234567890123456/2222222222");
    EXPECT_EQ(doc.at("RewardId"), "ca-app-pub-1234567890123456/3333333333");
    EXPECT_EQ(doc.at("AppId"), "ca-app-pub-1234567890123456~4444444444");

    // Two cells are enough for a row to be accepted; the absent ids are no error.
    auto shortRow = testsupport::RunStarlock({"--load-ads-ids", (dir / "sheet.csv").string(), "--row", "2"});
    EXPECT_EQ(shortRow.exitCode, 0);
    auto pastStop = testsupport::RunStarlock({"--load-ads-ids", (dir / "sheet.csv").string(), "--row", "3"});
    // Hidden stands after the stop line and is not counted as row 3.
    EXPECT_EQ(pastStop.exitCode, 1);
    EXPECT_NE(pastStop.output.find("has no row 3"), std::string::npos) << pastStop.output;
    // A sheet that cannot be read gives 1, like a missing row, while a row that is not a number
    // gives 2.
    EXPECT_EQ(testsupport::RunStarlock({"--load-ads-ids", (dir / "missing.csv").string()}).exitCode, 1);
    EXPECT_EQ(
        testsupport::RunStarlock({"--load-ads-ids", (dir / "sheet.csv").string(), "--row", "x"}).exitCode, 2);
}

TEST(AnalyticsReport, FunnelTableFromTheEventLines) {
    testsupport::TempDir dir;
    std::string lines;
    // Appends one event per line. The names are pasted in without escaping, so they must be plain
    // text.
    auto add = [&](const char* event, const char* level) {
        lines +=
            std::string(R"({"event": ")") + event + R"(", "params": {"Level_name": ")" + level + "\"}}\n";
    };
    add("LevelStart", "Level_2");
    add("LevelStart", "Level_10");
    add("LevelStart", "Level_2");
    add("RewinAds", "Level_2");
    add("LevelCompleted", "Level_2");
    add("DoubleCoinAds", "Level_2");
    // One line is not JSON and the other is JSON but not an object; these are the 2 skipped lines
    // expected below.
    lines += "{broken\n[1, 2]\n";
    // A valid event without a level, which must not raise the skipped count.
    lines += R"({"event": "Ads", "params": {"reward": "loaded"}})"
             "\n";
    testsupport::WriteFile(dir / "a.jsonl", lines);
    const std::string out = (dir / "out.txt").string(), png = (dir / "chart.png").string();
    // The error stream is redirected after the output, so both land in the same file and a failure
    // message can show them.
    const std::string cmd = "python3 " + std::string(STARLOCK_TEST_DIR) + "/../tools/analytics-report " +
                            (dir / "a.jsonl").string() + " --png " + png + " > " + out + " 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << testsupport::ReadFile(out);
    const std::string text = testsupport::ReadFile(out);
    // Levels in number order; columns: starts, completions, revives (coins), revives (ads), double coins.
    EXPECT_NE(text.find("Level_2        2            1                0              1             1"),
              std::string::npos)
        << text;
    // Alphabetical order would put Level_10 first, because 1 sorts before 2. The trailing space
    // keeps the search to the whole name Level_2.
    EXPECT_LT(text.find("Level_2 "), text.find("Level_10"));
    EXPECT_NE(text.find("(2 line(s) skipped"), std::string::npos) << text;
    // A PNG file starts with one non-text byte followed by these three letters.
    EXPECT_EQ(testsupport::ReadFile(png).substr(1, 3), "PNG");
}

}  // namespace
