// The written form of scene and template files: every committed file is in it, the form keeps
// every value, and `starlock --format-scene` rewrites files into it.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/Json.hpp"
#include "engine/SceneFormat.hpp"
#include "engine/SceneLoader.hpp"
#include "support/SceneFixture.hpp"

namespace {

namespace fs = std::filesystem;
using engine::FormatScene;
using engine::Json;

// Each file is parsed and formatted again, and the result must equal the text on disk byte for
// byte, so spacing, key order and the final newline all count.
TEST(SceneFormat, EveryCommittedSceneAndTemplateIsInTheWrittenForm) {
    int checked = 0;
    for (const char* dir : {"scenes", "templates"}) {
        for (const auto& entry : fs::recursive_directory_iterator(fs::path(STARLOCK_ASSET_DIR) / dir)) {
            if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
            SCOPED_TRACE(entry.path().string());
            const std::string text = testsupport::ReadFile(entry.path());
            std::vector<engine::LoadError> errors;
            auto json = engine::SceneLoader::Parse(text, entry.path().string(), errors);
            // Ends the whole test at the first file that does not parse. The message is built only
            // on failure, so errors.front() is not evaluated for a file that parsed without
            // errors.
            ASSERT_TRUE(json.has_value()) << errors.front().ToString();
            EXPECT_EQ(text, FormatScene(*json))
                << "not in the written form: run  starlock --format-scene " << entry.path().string();
            ++checked;
        }
    }
    // Without this, two folders holding no .json file would pass with nothing compared.
    EXPECT_GT(checked, 0);
}

// The three objects exercise different layouts. Ground's components fit on one line, Room's
// children are broken out although short, and Long has a list of eleven pairs put one per line
// beside a flat list of numbers kept whole. 1.0 must stay 1.0 and 1 must stay 1.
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
    // The comparison before this one reads both sides as nlohmann::json, which stores object keys
    // sorted, so it ignores key order and catches lost or changed values. This one compares text,
    // so order and spacing count.
    EXPECT_EQ(FormatScene(Json::parse(text)), text);
}

// The input has these keys in another order, so the result shows a fixed order and not the one
// found. An empty list is written as [].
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
    // One broken file makes the exit code 1, yet the good file named before it is still rewritten.
    auto r = testsupport::RunStarlock({"--format-scene", good.string(), broken.string()});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.output.find("Broken.json: malformed JSON at line 1"), std::string::npos) << r.output;
    EXPECT_EQ(testsupport::ReadFile(good),
              "{\n  \"name\": \"Lamp\",\n  \"position\": [0, 1],\n  \"components\": []\n}\n");
    // A file that cannot be parsed keeps its exact bytes.
    EXPECT_EQ(testsupport::ReadFile(broken), R"({"name": "Lamp",, })");
    // The good file is in the written form by now, and formatting it again still counts as
    // success.
    EXPECT_EQ(testsupport::RunStarlock({"--format-scene", good.string()}).exitCode, 0);
}

}  // namespace
