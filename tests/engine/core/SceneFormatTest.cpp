// The written form of scene and template files: every committed file is in it, the form keeps
// every value, and `starlock --format-scene` rewrites files into it.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "engine/Json.hpp"
#include "engine/SafeFile.hpp"
#include "engine/SceneFormat.hpp"
#include "engine/SceneLoader.hpp"
#include "support/SceneFixture.hpp"

namespace {

namespace fs = std::filesystem;
using engine::FormatScene;
using engine::Json;

TEST(SceneFormat, EveryCommittedSceneAndTemplateIsInTheWrittenForm) {
    int checked = 0;
    for (const char* dir : {"scenes", "templates"}) {
        for (const auto& entry : fs::recursive_directory_iterator(fs::path(STARLOCK_ASSET_DIR) / dir)) {
            if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
            SCOPED_TRACE(entry.path().string());
            const std::string text = testsupport::ReadFile(entry.path());
            std::vector<engine::LoadError> errors;
            auto json = engine::SceneLoader::Parse(text, entry.path().string(), errors);
            ASSERT_TRUE(json.has_value()) << errors.front().ToString();
            EXPECT_EQ(text, FormatScene(*json))
                << "not in the written form: run  starlock --format-scene " << entry.path().string();
            ++checked;
        }
    }
    EXPECT_GT(checked, 0);
}

TEST(SceneFormat, OrdersKeysKeepsVectorsAndShortValuesOnOneLineAndLosesNothing) {
    const Json scene = Json::parse(R"({
        "objects": [
          {"components": [{"fields": {"size": [8.6, 1.0], "tint": "#ffd23f"}, "type": "BoxCollider2D"}],
           "position": [1, 2], "name": "Ground", "id": "g", "comment": "kept"},
          {"name": "Room", "children": [{"name": "Lamp"}]},
          {"name": "Long", "components": [{"type": "Path", "fields": {
             "points": [[0, 0], [1, 1], [2, 2], [3, 3], [4, 4], [5, 5], [6, 6], [7, 7], [8, 8], [9, 9], [10, 10]],
             "weights": [0.125, 0.25, 0.375, 0.5, 0.625, 0.75, 0.875, 1, 1.125, 1.25, 1.375, 1.5, 1.625, 1.75]}}]}
        ],
        "name": "Demo"
    })");
    const std::string text = FormatScene(scene);
    EXPECT_EQ(text, R"({
  "name": "Demo",
  "objects": [
    {
      "id": "g",
      "name": "Ground",
      "position": [1, 2],
      "components": [{"type": "BoxCollider2D", "fields": {"size": [8.6, 1.0], "tint": "#ffd23f"}}],
      "comment": "kept"
    },
    {
      "name": "Room",
      "children": [
        {"name": "Lamp"}
      ]
    },
    {
      "name": "Long",
      "components": [
        {
          "type": "Path",
          "fields": {
            "points": [
              [0, 0],
              [1, 1],
              [2, 2],
              [3, 3],
              [4, 4],
              [5, 5],
              [6, 6],
              [7, 7],
              [8, 8],
              [9, 9],
              [10, 10]
            ],
            "weights": [0.125, 0.25, 0.375, 0.5, 0.625, 0.75, 0.875, 1, 1.125, 1.25, 1.375, 1.5, 1.625, 1.75]
          }
        }
      ]
    }
  ]
}
)");
    // Nothing changes but the order of keys, and formatting again changes nothing.
    EXPECT_EQ(nlohmann::json::parse(text), nlohmann::json::parse(scene.dump()));
    EXPECT_EQ(FormatScene(Json::parse(text)), text);
}

TEST(SceneFormat, KeepsALevelsAuditBetweenItsCommentAndItsObjects) {
    const Json scene = Json::parse(R"({"objects": [], "audit": {"needed": ["Crate"]}, "comment": "sheet",
                                      "name": "Level_9"})");
    EXPECT_EQ(FormatScene(scene), R"({
  "name": "Level_9",
  "comment": "sheet",
  "audit": {"needed": ["Crate"]},
  "objects": []
}
)");
}

TEST(SceneFormat, CommandRewritesFilesAndRefusesBrokenOnes) {
    testsupport::TempDir dir;
    const fs::path good = dir.path() / "Good.json", broken = dir.path() / "Broken.json";
    testsupport::WriteFile(good, R"({"name": "Lamp", "position": [0,
        1], "components": []})");
    testsupport::WriteFile(broken, R"({"name": "Lamp",, })");
    auto r = testsupport::RunStarlock({"--format-scene", good.string(), broken.string()});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.output.find("Broken.json: malformed JSON at line 1"), std::string::npos) << r.output;
    EXPECT_EQ(testsupport::ReadFile(good),
              "{\n  \"name\": \"Lamp\",\n  \"position\": [0, 1],\n  \"components\": []\n}\n");
    EXPECT_EQ(testsupport::ReadFile(broken), R"({"name": "Lamp",, })");
    EXPECT_EQ(testsupport::RunStarlock({"--format-scene", good.string()}).exitCode, 0);
}

// A scene of many objects on one line each, unformatted: big enough that a rewrite takes a while.
std::string BigUnformattedScene() {
    std::string text = R"({"name": "Big", "objects": [)";
    for (int i = 0; i < 20000; ++i)
        text += std::string(i ? ", " : "") + R"({"name": "Crate )" + std::to_string(i) +
                R"(", "position": [)" + std::to_string(i) + R"(, 2], "components": []})";
    return text + "]}";
}

TEST(SceneFormat, ACommandThatCannotWriteLeavesTheSceneWhole) {
    testsupport::TempDir dir;
    const fs::path scene = dir.path() / "Level.json";
    const std::string original = R"({"name": "Lamp", "position": [0,
        1], "components": []})";
    for (int err : {ENOSPC, EROFS}) {
        SCOPED_TRACE(err);
        testsupport::WriteFile(scene, original);
        engine::SetSafeWriteFaultHook([err](engine::SafeWriteStep step, const fs::path&) {
            return step == (err == ENOSPC ? engine::SafeWriteStep::Write : engine::SafeWriteStep::Create)
                       ? err
                       : 0;
        });
        EXPECT_EQ(engine::FormatSceneFiles({scene.string()}), 1);
        engine::SetSafeWriteFaultHook({});
        EXPECT_EQ(testsupport::ReadFile(scene), original);
        EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
    }
}

TEST(SceneFormat, ACommandKilledAtAnyMomentLeavesTheOldSceneOrTheNewOne) {
    testsupport::TempDir dir;
    const fs::path scene = dir.path() / "Big.json";
    const std::string original = BigUnformattedScene();
    const std::string formatted = FormatScene(Json::parse(original));
    std::mt19937 rng(11u);
    std::uniform_int_distribution<int> delayMillis(0, 1500);
    int cut = 0;
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        testsupport::WriteFile(scene, original);
        std::string binary = STARLOCK_BINARY, flag = "--format-scene", file = scene.string();
        char* argv[] = {binary.data(), flag.data(), file.data(), nullptr};
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, 1);
            ::dup2(null, 2);
            ::execv(binary.c_str(), argv);
            ::_exit(127);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMillis(rng)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        if (WIFSIGNALED(status)) ++cut;
        const std::string now = testsupport::ReadFile(scene);
        ASSERT_TRUE(now == original || now == formatted) << now.size() << " bytes";
    }
    // Most rounds end the command before it is done; the check above is what matters.
    EXPECT_GT(cut, 0);
}

}  // namespace
