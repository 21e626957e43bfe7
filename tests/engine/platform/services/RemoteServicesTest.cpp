// Remote configuration, downloads and the address gate against a real HTTP server on the
// loopback interface.

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/Application.hpp"
#include "engine/Background.hpp"
#include "engine/Http.hpp"
#include "engine/Log.hpp"
#include "engine/MainThreadDispatcher.hpp"
#include "engine/PlayerPrefs.hpp"
#include "engine/RemoteConfig.hpp"
#include "platform/services/CurlApi.hpp"
#include "support/LoopbackServer.hpp"
#include "support/SceneFixture.hpp"

namespace {

using engine::Log;
using engine::LogLevel;
using engine::RemoteConfig;
using engine::RemoteFetchResult;
using engine::RemoteFetchStatus;

// The surrounding object counts as one level, so Nested(40) is an object holding 39 arrays and
// Nested(1) is {"k": 1}. The depth must be at least 1: a negative count would turn into a huge
// string length.
std::string Nested(int depth) {
    return "{\"k\": " + std::string(depth - 1, '[') + "1" + std::string(depth - 1, ']') + "}";
}

// Gives each test a fresh loopback server with one route per kind of answer, and a configuration
// reset to two known defaults. A test picks a route, runs it through FetchFrom and then reads the
// values back, so a default that is still in place shows that the document was not used.
class RemoteServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::Clear();
        engine::PlayerPrefs::OpenInMemory();
        RemoteConfig::Reset();
        RemoteConfig::SetDefaults({{"apiInfor_android", "built-in"}, {"other", "default"}});
        engine::HttpLimits limits;
        limits.connectTimeoutMs = 1000;
        limits.totalTimeoutMs = 1500;  // the slow routes end on this
        RemoteConfig::SetLimits(limits);
        server.Serve("/good", R"({"apiInfor_android": "fetched", "extra": "x"})");
        server.Serve("/empty", "");
        server.Serve("/html", "<html><body>Bad gateway</body></html>", 200, "text/html");
        server.Serve("/error", "<html>oops</html>", 500, "text/html");
        server.Serve("/truncated", R"({"apiInfor_android": "fetch)");
        server.Serve("/array", R"(["apiInfor_android", "x"])");
        server.Serve("/number", "42");
        server.Serve("/deep", Nested(40));
        // This body and the one in /bigstring exceed the default body cap, so they fail during the
        // transfer and never reach the parser.
        server.Serve("/huge", std::string(10 * 1024 * 1024, ' '));
        server.Serve("/bigstring", "{\"apiInfor_android\": \"" + std::string(1024 * 1024, 'a') + "\"}");
        server.Serve("/nan", R"({"apiInfor_android": NaN})");
        // The number is well-formed JSON but too large for a double.
        server.Serve("/inf", R"({"apiInfor_android": 1e999})");
        server.Serve("/wrongtype", R"({"apiInfor_android": {"IsUseReward": true}, "extra": "ok"})");
        server.server().Get("/throttle", [](const httplib::Request&, httplib::Response& res) {
            res.status = 429;
            res.set_header("Retry-After", "120");
            res.set_content("slow down", "text/plain");
        });
        // The route redirects to itself, so the fetch ends only if the client gives up following.
        server.server().Get(
            "/loop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
        httplib::Server& raw = server.server();
        raw.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            // Declares 1000 bytes but sends one every half second, which would take over eight
            // minutes. The connection stands and data keeps arriving, so it is the limit on the
            // total time that has to end it.
            res.set_content_provider(1000, "application/json",
                                     [this](size_t offset, size_t, httplib::DataSink& sink) {
                                         // Ends the handler when the server shuts down, rather
                                         // than letting it go on dripping bytes to the end.
                                         if (server.stopping()) return false;
                                         const char c = offset == 0 ? '{' : ' ';
                                         sink.write(&c, 1);
                                         std::this_thread::sleep_for(std::chrono::milliseconds(500));
                                         return true;
                                     });
        });
        raw.Get("/cut", [](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(1000, "application/json",
                                     [](size_t offset, size_t, httplib::DataSink& sink) {
                                         if (offset > 0) return false;  // closes the connection mid-body
                                         // Sends 19 of the 1000 declared bytes, so the client can
                                         // tell that the body is incomplete.
                                         sink.write("{\"apiInfor_android\"", 19);
                                         return true;
                                     });
        });
        ASSERT_TRUE(server.Start());
    }
    void TearDown() override {
        RemoteConfig::Reset();
        server.Stop();
    }

    // Turns the asynchronous fetch into a plain call. The callback writes to locals of this
    // function, so it has to run before the return; Poll(true) brings the outstanding work to its
    // end, and the check on called catches a fetch that never reported. A source set here stays
    // set until the next call or a reset.
    RemoteFetchResult FetchFrom(const std::string& source) {
        RemoteConfig::SetSource(source);
        RemoteFetchResult out;
        bool called = false;
        RemoteConfig::Fetch([&](const RemoteFetchResult& r) {
            out = r;
            called = true;
        });
        engine::Background::Poll(true);
        EXPECT_TRUE(called);
        return out;
    }

    testsupport::LoopbackServer server;
};

TEST_F(RemoteServicesTest, GoodDocumentIsActiveAndCachedForAnOfflineStart) {
    testsupport::TempDir dir;
    // Replaces the in-memory store of SetUp with one on disk, so that there is a folder in which
    // the cache can outlive the reset below.
    engine::PlayerPrefs::Open(dir / "prefs.json");
    RemoteFetchResult r = FetchFrom(server.Url("/good"));
    EXPECT_EQ(r.status, RemoteFetchStatus::Success);
    EXPECT_EQ(r.task, engine::RemoteFetchTask::Completed);
    EXPECT_EQ(RemoteConfig::GetString("apiInfor_android"), "fetched");
    // A key that the document does not mention keeps its default.
    EXPECT_EQ(RemoteConfig::GetString("other"), "default");
    // A store of its own keeps its cache beside it, never in the player's cache folder.
    EXPECT_TRUE(std::filesystem::exists(dir / "cache" / "remote-config.json"));
    EXPECT_TRUE(Log::Texts(LogLevel::Warning).empty());

    // The next start is offline: the cached copy stands in, and the log says so.
    RemoteConfig::Reset();
    RemoteConfig::SetDefaults({{"apiInfor_android", "built-in"}});
    Log::Clear();
    r = FetchFrom("http://127.0.0.1:1/nothing-listens-here");
    // The status tells how the fetch went, not where the values come from: it is a failure
    // although the cached document is in use, and only fromCache tells the two apart.
    EXPECT_EQ(r.status, RemoteFetchStatus::Failure);
    EXPECT_TRUE(r.fromCache);
    EXPECT_EQ(RemoteConfig::GetString("apiInfor_android"), "fetched");
    bool said = false;
    for (const auto& t : Log::Texts(LogLevel::Info))
        said = said || t.find("using the cached copy") != std::string::npos;
    EXPECT_TRUE(said);
    // Leaves the store in the temporary folder before that folder goes away at the end of the
    // test.
    engine::PlayerPrefs::OpenInMemory();
}

TEST_F(RemoteServicesTest, HostileDocumentsLeaveTheDefaultsWithOneWarningEach) {
    struct Case {
        std::string path;
        int warnings;
    };
    // Transport failures are information lines ("fetch failed"); a document that arrived but
    // cannot be used is one warning.
    const Case cases[] = {
        {"/empty", 1},     {"/html", 1}, {"/truncated", 1}, {"/array", 1}, {"/number", 1},
        {"/deep", 1},      {"/nan", 1},  {"/inf", 1},       {"/error", 0}, {"/huge", 0},
        {"/bigstring", 0}, {"/slow", 0}, {"/cut", 0},       {"/loop", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Every case starts from the defaults again, so a value left by an earlier document cannot
        // pass for this one's result. The limits are set anew after the reset, to keep the slow
        // route short.
        RemoteConfig::Reset();
        RemoteConfig::SetDefaults({{"apiInfor_android", "built-in"}});
        engine::HttpLimits limits;
        limits.totalTimeoutMs = 1500;
        RemoteConfig::SetLimits(limits);
        Log::Clear();
        const RemoteFetchResult r = FetchFrom(server.Url(c.path));
        EXPECT_EQ(RemoteConfig::GetString("apiInfor_android"), "built-in");
        EXPECT_EQ(r.status, RemoteFetchStatus::Failure);
        // Even where no warning is due, the caller still gets a reason in the result.
        EXPECT_FALSE(r.detail.empty());
        EXPECT_EQ(static_cast<int>(Log::Texts(LogLevel::Warning).size()), c.warnings);
        EXPECT_TRUE(Log::Texts(LogLevel::Error).empty());
    }
}

TEST_F(RemoteServicesTest, AWrongTypeLosesOnlyItsKey) {
    // The document holds an object where a string is expected. That key is refused with one
    // warning and falls back to its default, while the rest of the document is taken over and the
    // fetch counts as a success.
    const RemoteFetchResult r = FetchFrom(server.Url("/wrongtype"));
    EXPECT_EQ(r.status, RemoteFetchStatus::Success);
    EXPECT_EQ(RemoteConfig::GetString("apiInfor_android"), "built-in");
    EXPECT_EQ(RemoteConfig::GetString("extra"), "ok");
    EXPECT_EQ(Log::Texts(LogLevel::Warning).size(), 1u);
}

TEST_F(RemoteServicesTest, ThrottledNoSourceAndFileSources) {
    RemoteFetchResult r = FetchFrom(server.Url("/throttle"));
    EXPECT_EQ(r.status, RemoteFetchStatus::Throttled);
    // The server's answer carries a Retry-After of 120 seconds; the result must give a time until
    // which fetching is held back.
    EXPECT_GT(r.throttledUntil, 0);
    EXPECT_EQ(RemoteConfig::GetString("apiInfor_android"), "built-in");

    // Removes the variable so that a value in the environment of the test run cannot influence the
    // next fetch.
    unsetenv("STARLOCK_REMOTE_CONFIG");
    r = FetchFrom("");
    EXPECT_EQ(r.status, RemoteFetchStatus::Failure);
    EXPECT_EQ(RemoteConfig::GetString("apiInfor_android"), "built-in");

    testsupport::TempDir dir;
    testsupport::WriteFile(dir / "remote.json", R"({"apiInfor_android": "from a file"})");
    r = FetchFrom("file://" + (dir / "remote.json").string());
    EXPECT_EQ(r.status, RemoteFetchStatus::Success);
    EXPECT_EQ(RemoteConfig::GetString("apiInfor_android"), "from a file");

    // Drops the value just read from the file; otherwise the checks for "built-in" below would not
    // start from the defaults.
    RemoteConfig::Reset();
    RemoteConfig::SetDefaults({{"apiInfor_android", "built-in"}});
    r = FetchFrom("file://" + dir.path().string());  // a folder, not a file
    EXPECT_EQ(r.status, RemoteFetchStatus::Failure);
    EXPECT_EQ(RemoteConfig::GetString("apiInfor_android"), "built-in");
    r = FetchFrom("ftp://127.0.0.1/remote.json");
    EXPECT_EQ(r.status, RemoteFetchStatus::Failure);
    // The scheme is refused with a fixed text, which tells this failure apart from a connection
    // that did not come about.
    EXPECT_EQ(r.detail, "only http, https and file addresses are fetched");
}

TEST(HttpGetTest, BodyCapIsCountedNotTrusted) {
    testsupport::LoopbackServer server;
    // The header claims a small body; the bytes that arrive are what counts.
    server.server().Get("/lies", [](const httplib::Request&, httplib::Response& res) {
        // A chunked response does not announce its total size, so the cap can only work on the
        // bytes as they come in.
        res.set_chunked_content_provider("application/octet-stream",
                                         [](size_t offset, httplib::DataSink& sink) {
                                             // The offset is tested before each 16 KiB block.
                                             // After 18 blocks it is 288 KiB, so a 19th is sent,
                                             // and the body ends at 304 KiB rather than 300.
                                             if (offset >= 300 * 1024) {
                                                 sink.done();
                                                 return true;
                                             }
                                             std::string block(16 * 1024, 'x');
                                             sink.write(block.data(), block.size());
                                             return true;
                                         });
    });
    ASSERT_TRUE(server.Start());
    engine::HttpLimits limits;
    engine::HttpResponse r = engine::HttpGet(server.Url("/lies"), limits);
    EXPECT_FALSE(r.ok());
    // The part that arrived before the cap was hit is not handed out.
    EXPECT_TRUE(r.body.empty());
    EXPECT_NE(r.error.find("larger than"), std::string::npos);
    // With the cap raised to 1 MiB the same route goes through, so it was the size alone that
    // failed the first call.
    limits.maxBody = 1024 * 1024;
    r = engine::HttpGet(server.Url("/lies"), limits);
    EXPECT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.body.size(), 304u * 1024u);
}

TEST(UrlGateTest, OnlyHttpsToAllowedHostsOpens) {
    using engine::Application;
    Application::Reset();
    // The host is given in mixed case while the address below is in lower case, so the comparison
    // must ignore case. The store's own host is not listed here, yet it is accepted after a reset.
    Application::SetAllowedHosts({"Games.Quorvant.example"});
    struct Case {
        std::string url;
        std::string opened;  // empty: refused
    };
    // The market addresses are rewritten to the store's https pages before they open. The refused
    // ones each break one rule: the scheme, a host outside the list, an allowed host that is only
    // the beginning of a longer one, a user name before the host, or a line break or space in the
    // path.
    const Case cases[] = {
        {"https://play.google.com/store/apps/details?id=com.quorvant.starlock",
         "https://play.google.com/store/apps/details?id=com.quorvant.starlock"},
        {"https://games.quorvant.example/skyhop", "https://games.quorvant.example/skyhop"},
        {"market://details?id=com.quorvant.skyhop",
         "https://play.google.com/store/apps/details?id=com.quorvant.skyhop"},
        {"market://search?q=pub:Quorvant", "https://play.google.com/store/search?q=pub:Quorvant"},
        {"http://play.google.com/store", ""},
        {"https://evil.example/x", ""},
        {"https://play.google.com.evil.example/x", ""},
        {"https://user:pw@play.google.com/x", ""},
        {"https://play.google.com/x\ny", ""},
        {"https://play.google.com/a b", ""},
        {"javascript:alert(1)", ""},
        {"file:///etc/passwd", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        Log::Clear();
        // The count is taken first because the list keeps growing over the cases; a refused
        // address must not be added to it.
        const size_t before = Application::OpenedURLs().size();
        const bool opened = Application::OpenURL(c.url);
        EXPECT_EQ(opened, !c.opened.empty());
        if (opened) {
            EXPECT_EQ(Application::LastOpenedURL(), c.opened);
        } else {
            EXPECT_EQ(Application::OpenedURLs().size(), before);
            ASSERT_EQ(Log::Texts(LogLevel::Warning).size(), 1u);
            // rfind with position 0 can match only at the start, so this checks that the warning
            // begins with the text.
            EXPECT_EQ(Log::Texts(LogLevel::Warning)[0].rfind("OpenURL refused: ", 0), 0u);
        }
    }
    // Plain http only once allowed, with a warning.
    Application::SetAllowHttp(true);
    Log::Clear();
    EXPECT_TRUE(Application::OpenURL("http://play.google.com/store"));
    EXPECT_EQ(Log::Texts(LogLevel::Warning).size(), 1u);
    // The allowed hosts and the http switch are shared by the whole process, so they are put back
    // for later tests.
    Application::Reset();
}

TEST(InstalledAppsTest, DesktopEntriesUnderTheDataFolders) {
    using engine::Application;
    testsupport::TempDir home, system;
    testsupport::WriteFile(home / "applications/com.quorvant.skyhop.desktop", "[Desktop Entry]\n");
    testsupport::WriteFile(system / "applications/org.example.Tool.desktop", "[Desktop Entry]\n");
    // Has the name of an entry but is a folder, so a check for mere existence would wrongly accept
    // it.
    std::filesystem::create_directories(system / "applications/com.example.dir.desktop");
    const char* oldHome = std::getenv("XDG_DATA_HOME");
    const char* oldDirs = std::getenv("XDG_DATA_DIRS");
    // The values are copied because setenv may invalidate the pointers that getenv returned. After
    // that the pointers serve only to tell whether a variable was set at all.
    const std::string savedHome = oldHome ? oldHome : "", savedDirs = oldDirs ? oldDirs : "";
    setenv("XDG_DATA_HOME", home.path().c_str(), 1);
    // The first folder does not exist, so the search has to go on to the next one in the list.
    setenv("XDG_DATA_DIRS", ("/nonexistent:" + system.path().string()).c_str(), 1);
    EXPECT_TRUE(Application::IsAppInstalled("com.quorvant.skyhop"));
    EXPECT_TRUE(Application::IsAppInstalled("org.example.Tool"));
    EXPECT_FALSE(Application::IsAppInstalled("com.quorvant.other"));
    EXPECT_FALSE(Application::IsAppInstalled("com.example.dir"));  // a folder is not an entry
    // Each name breaks the form of a dotted id: no dot, a slash, an empty part or a leading digit.
    // The one with "../" would lead to the real entry file if it were simply joined to the folder,
    // so the name itself must be checked.
    for (const char* bad : {"", "skyhop", "../applications/com.quorvant.skyhop", "com/quorvant.skyhop",
                            "com..quorvant", ".com.quorvant", "com.quorvant.", "1com.quorvant"})
        EXPECT_FALSE(Application::IsAppInstalled(bad)) << bad;
    // A variable that was not set before is removed again, since setting it to an empty text would
    // not be the same state.
    oldHome ? setenv("XDG_DATA_HOME", savedHome.c_str(), 1) : unsetenv("XDG_DATA_HOME");
    oldDirs ? setenv("XDG_DATA_DIRS", savedDirs.c_str(), 1) : unsetenv("XDG_DATA_DIRS");
}

}  // namespace

namespace {

// The network library is opened on first use; without it every fetch fails as it would without
// a network, and the address gate refuses, with one warning.
TEST(HttpGetTest, WithoutTheNetworkLibraryFetchesFailWithOneWarning) {
    // Points the loader at a library name that cannot be found. The server below does run, so the
    // failures come from the library and not from a missing peer.
    engine::platform::UseCurlLibrary("libstarlock-no-such-curl.so.4");
    Log::Clear();
    testsupport::LoopbackServer server;
    server.server().Get("/doc", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("{}", "application/json");
    });
    ASSERT_TRUE(server.Start());
    // Two fetches, so that the count at the end proves the warning is given once and not per call,
    // while each response still names the library in its error.
    for (int i = 0; i < 2; ++i) {
        engine::HttpResponse r = engine::HttpGet(server.Url("/doc"), engine::HttpLimits{});
        EXPECT_FALSE(r.ok());
        EXPECT_NE(r.error.find("libstarlock-no-such-curl.so.4"), std::string::npos) << r.error;
    }
    // CheckURL returns the reason for a refusal. This host is accepted when the library is
    // present, as the gate test shows.
    EXPECT_FALSE(engine::Application::CheckURL("https://play.google.com/store").empty());
    // Runs the work queued for the main thread before the warnings are counted.
    engine::MainThreadDispatcher::Drain();
    ASSERT_EQ(Log::Texts(LogLevel::Warning).size(), 1u);
    EXPECT_NE(Log::Texts(LogLevel::Warning)[0].find("network: libcurl cannot be used"), std::string::npos);
}

}  // namespace
