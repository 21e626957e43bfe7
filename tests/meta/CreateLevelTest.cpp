// The level-grid layout tool: one button per level in rows, refused settings said precisely,
// and ranges at the end of int's range laid out without overflow.

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/Json.hpp"
#include "meta/CreateLevel.hpp"
#include "support/SceneFixture.hpp"

namespace starlock::test {
namespace {

using engine::Json;

// Makes a one-object scene with the given range, has the tool lay it out, either by a direct call
// or through the command line, and checks the children it added or the refusal. The range is
// passed as long long so that values too big for an int can be written into the JSON.
Json Grid(long long start, long long end, int columns = 5) {
    return Json::parse(
        R"({"objects": [{"name": "Grid", "components": [{"type": "CreateLevel", "fields": {"start": )" +
        std::to_string(start) + R"(, "end": )" + std::to_string(end) + R"(, "columns": )" +
        std::to_string(columns) + "}}]}]}");
}

struct RangeCase {
    long long start, end;
    int written;  // -1: refused
    std::string firstName, lastName;
};

TEST(CreateLevelTest, LaysOutOneButtonPerLevelAndRefusesBadRanges) {
    // Both ends count: 2147483647 - 2147483000 + 1 gives 648 buttons. Ranges that end at INT_MAX
    // catch a loop counter that steps past the end, and 1000 against 1001 levels marks the largest
    // grid accepted.
    const std::vector<RangeCase> cases = {
        {1, 15, 15, "lv1", "lv15"},
        {7, 7, 1, "lv7", "lv7"},
        {2147483000, INT_MAX, 648, "lv2147483000", "lv2147483647"},
        {INT_MAX, INT_MAX, 1, "lv2147483647", "lv2147483647"},
        {1, 1000, 1000, "lv1", "lv1000"},
        {1, 1001, -1, "", ""},
        {0, 5, -1, "", ""},
        {5, 4, -1, "", ""},
        {1, 3000000000LL, -1, "", ""},  // not an int at all
    };
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + ".." + std::to_string(c.end));
        Json scene = Grid(c.start, c.end);
        std::string error;
        const int written = CreateLevel::Create(scene, error);
        EXPECT_EQ(written, c.written) << error;
        // A refusal must name the object at fault; there are no children to look at, so the case
        // ends here.
        if (written < 0) {
            EXPECT_NE(error.find("object 'Grid'"), std::string::npos) << error;
            continue;
        }
        const Json& children = scene["objects"][0]["children"];
        // Stops the test on a wrong count, because front and back may not be called on an empty
        // array.
        ASSERT_EQ(children.size(), static_cast<size_t>(c.written));
        EXPECT_EQ(children.front()["name"], c.firstName);
        EXPECT_EQ(children.back()["name"], c.lastName);
    }
}

TEST(CreateLevelTest, TheCommandWritesTheSceneWholeOrNotAtAll) {
    testsupport::TempDir dir;
    const auto scene = dir / "Menu.json";
    testsupport::WriteFile(scene, Grid(2147483000, INT_MAX).dump());
    auto r = testsupport::RunStarlock({"--create-levels", scene.string()});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("wrote 648 level buttons"), std::string::npos) << r.output;
    EXPECT_EQ(Json::parse(testsupport::ReadFile(scene))["objects"][0]["children"].size(), 648u);
    // Refused settings leave the file as it was.
    const std::string bad = Grid(5, 4).dump();
    // Replaces the scene laid out above, so the second run starts from refused settings alone.
    testsupport::WriteFile(scene, bad);
    r = testsupport::RunStarlock({"--create-levels", scene.string()});
    EXPECT_EQ(r.exitCode, 1);
    // Compares the raw text, so even rewriting the same JSON in another format would fail.
    EXPECT_EQ(testsupport::ReadFile(scene), bad);
}

}  // namespace
}  // namespace starlock::test
