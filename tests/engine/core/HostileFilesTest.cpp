// Files and JSON from outside the project: the engine's one file reader refuses whatever is not a
// regular file (without hanging on a FIFO or reading an endless device), caps sizes, and every
// JSON the engine reads is refused while parsing once it nests too deep, so nothing downstream
// (error messages, copies, dumps) ever recurses through a hostile value.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "core/World.hpp"
#include "engine/FileReader.hpp"
#include "engine/GameObject.hpp"
#include "engine/Json.hpp"
#include "engine/Log.hpp"
#include "engine/SceneLoader.hpp"
#include "engine/SceneManager.hpp"
#include "support/SceneFixture.hpp"

namespace {

using namespace engine;
using testsupport::TempDir;
using testsupport::WriteFile;

std::string Nested(int depth, const std::string& inner = "0") {
    return std::string(static_cast<size_t>(depth), '[') + inner +
           std::string(static_cast<size_t>(depth), ']');
}

TEST(FileReader, ReadsOnlyRegularFilesAndCapsTheirSize) {
    TempDir dir;
    WriteFile(dir / "plain.txt", "hello");
    WriteFile(dir / "big.txt", std::string(2000, 'x'));
    std::filesystem::create_directories(dir / "folder");
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    std::filesystem::create_directory_symlink(dir / "folder", dir / "link-to-folder");
    struct Case {
        std::filesystem::path path;
        std::size_t cap;
        ReadStatus status;
        std::string why;
    };
    const Case cases[] = {
        {dir / "plain.txt", kMaxFileBytes, ReadStatus::Ok, ""},
        {dir / "missing.txt", kMaxFileBytes, ReadStatus::Missing, "is missing"},
        {dir / "plain.txt" / "under-a-file", kMaxFileBytes, ReadStatus::Missing, "is missing"},
        {dir / "folder", kMaxFileBytes, ReadStatus::NotRegular, "is a folder"},
        {dir / "link-to-folder", kMaxFileBytes, ReadStatus::NotRegular, "is a folder"},
        // Opening a FIFO with no writer would block forever without O_NONBLOCK.
        {dir / "fifo", kMaxFileBytes, ReadStatus::NotRegular, "is a pipe"},
        // An endless device: never read at all.
        {"/dev/zero", kMaxFileBytes, ReadStatus::NotRegular, "is a device"},
        {dir / "big.txt", 1999, ReadStatus::TooLarge, "is larger than the 1999 bytes allowed"},
        {dir / "big.txt", 2000, ReadStatus::Ok, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.string());
        std::string out = "stale", why;
        EXPECT_EQ(engine::ReadFile(c.path, out, &why, c.cap), c.status);
        if (c.status == ReadStatus::Ok) {
            EXPECT_FALSE(out.empty());
        } else {
            EXPECT_TRUE(out.empty());
            EXPECT_NE(why.find(c.why), std::string::npos) << why;
        }
    }
    std::string out;
    ASSERT_EQ(engine::ReadFile(dir / "plain.txt", out), ReadStatus::Ok);
    EXPECT_EQ(out, "hello");
}

TEST(FileReader, EndsOfAFileComeWithItsLengthAndTheSameChecks) {
    TempDir dir;
    WriteFile(dir / "digits.txt", "0123456789");
    std::filesystem::create_directories(dir / "folder");
    struct Case {
        std::filesystem::path path;
        std::size_t head, tail, cap;
        ReadStatus status;
        std::string wantHead, wantTail;
    };
    const Case cases[] = {
        {dir / "digits.txt", 3, 2, kMaxFileBytes, ReadStatus::Ok, "012", "89"},
        {dir / "digits.txt", 0, 4, kMaxFileBytes, ReadStatus::Ok, "", "6789"},
        {dir / "digits.txt", 50, 50, kMaxFileBytes, ReadStatus::Ok, "0123456789", "0123456789"},  // overlap
        {dir / "digits.txt", 3, 2, 9, ReadStatus::TooLarge, "", ""},
        {dir / "missing.txt", 3, 2, kMaxFileBytes, ReadStatus::Missing, "", ""},
        {dir / "folder", 3, 2, kMaxFileBytes, ReadStatus::NotRegular, "", ""},
        {"/dev/zero", 3, 2, kMaxFileBytes, ReadStatus::NotRegular, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.string() + " " + std::to_string(c.head) + "/" + std::to_string(c.tail));
        std::string head = "stale", tail = "stale", why;
        std::size_t size = 99;
        EXPECT_EQ(ReadFileEnds(c.path, head, c.head, tail, c.tail, size, &why, c.cap), c.status);
        EXPECT_EQ(head, c.wantHead);
        EXPECT_EQ(tail, c.wantTail);
        EXPECT_EQ(size, c.status == ReadStatus::Ok ? 10u : 0u);
        EXPECT_EQ(why.empty(), c.status == ReadStatus::Ok) << why;
    }
}

TEST(JsonLimits, NestingIsRefusedWhileParsingWithThePlace) {
    std::string why;
    EXPECT_TRUE(ParseJson(Nested(kMaxJsonDepth), &why)) << why;
    EXPECT_FALSE(ParseJson(Nested(kMaxJsonDepth + 1), &why));
    EXPECT_EQ(why, "malformed JSON at line 1, column 65: arrays and objects nest deeper than 64 levels");
    // 100,000 levels: refused at once, no stack used in proportion.
    EXPECT_FALSE(ParseJson("{\"a\": \"[[[\",\n \"b\": " + Nested(100000) + "}", &why));
    EXPECT_EQ(why, "malformed JSON at line 2, column 70: arrays and objects nest deeper than 64 levels");
    EXPECT_FALSE(ParsePlainJson(Nested(100000), &why));
    EXPECT_NE(why.find("nest deeper than 64"), std::string::npos);
}

TEST(JsonLimits, DescriptionsCutValuesWithoutWalkingThem) {
    // A value built in code can be as deep as it likes; describing it prints only the start.
    Json deep = Json::array();
    Json* inner = &deep;
    for (int i = 0; i < 100000; ++i) {
        inner->push_back(Json::array());
        inner = &(*inner)[0];
    }
    std::string text = DescribeJson(deep);
    EXPECT_EQ(text.size(), 60u);
    EXPECT_EQ(text, std::string(57, '[') + "...");
    EXPECT_EQ(DescribeJson(Json::parse(R"({"a":[1,2.5,"x"],"b":null})")), R"({"a":[1,2.5,"x"],"b":null})");
    EXPECT_EQ(DescribeJson(Json("bad \xff byte")), "\"bad \xEF\xBF\xBD byte\"");
    // Tear the deep value down without recursion too.
    deep = nullptr;
}

class HostileScenes : public testsupport::EngineFixture {};

TEST_F(HostileScenes, DeepValuesAndFoldersAreLoadErrorsNotCrashes) {
    TempDir dir;
    std::filesystem::create_directories(dir / "folder.json");
    struct Case {
        const char* what;
        std::string json;
        std::string message;
    };
    const Case cases[] = {
        {"deep position", R"({"objects": [{"name": "A", "position": )" + Nested(100000) + "}]}",
         "nest deeper than 64 levels"},
        {"deep setting",
         R"({"objects": [{"name": "A", "components": [{"type": "Any", "fields": {"x": )" + Nested(100000) +
             "}}]}]}",
         "nest deeper than 64 levels"},
        {"template that is a folder",
         R"({"objects": [{"template": ")" + (dir / "folder.json").string() + R"("}]})",
         "cannot open file (is a folder, not a file)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoadResult r = LoadInline(c.json, "hostile.json", true);
        ASSERT_FALSE(r.ok());
        EXPECT_NE(r.ErrorText().find(c.message), std::string::npos) << r.ErrorText();
        EXPECT_EQ(world().ObjectCount(), 0u);
    }
    // A scene file that is a folder, and a build list nested without end.
    std::vector<LoadError> errors;
    EXPECT_FALSE(SceneLoader::ParseFile(dir / "folder.json", errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].message, "cannot open file (is a folder, not a file)");
    WriteFile(dir / "scenes.json", R"({"scenes": [)" + Nested(100000, "\"Level_1\"") + "]}");
    EXPECT_FALSE(SceneManager::LoadBuildList((dir / "scenes.json").string()));
    EXPECT_EQ(Log::Texts(LogLevel::Error).size(), 1u);
}

TEST_F(HostileScenes, TemplateFanOutAndDeepTreesStopAtTheirCaps) {
    TempDir dir;
    // A template that places itself three times: 3^16 copies before the nesting limit.
    const std::string fan = (dir / "Fan.json").string();
    WriteFile(fan, R"({"name": "Fan", "children": [{"template": ")" + fan + R"("}, {"template": ")" + fan +
                       R"("}, {"template": ")" + fan + R"("}]})");
    LoadResult r = LoadInline(R"({"objects": [{"template": ")" + fan + R"("}]})", "fan.json", true);
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.ErrorText().find("one load makes more than 50000 objects"), std::string::npos)
        << r.ErrorText().substr(0, 400);
    EXPECT_EQ(world().ObjectCount(), 0u);

    // A chain of 300 objects made at run time: copying it meets the depth cap, not the stack's end.
    GameObject* top = world().CreateObject("Link", nullptr, true);
    Transform* last = top->transform();
    for (int i = 0; i < 300; ++i) {
        GameObject* link = world().CreateObject("Link", last, true);
        last = link->transform();
    }
    Log::Clear();
    EXPECT_EQ(SceneLoader::Instantiate(top), nullptr);
    ASSERT_FALSE(Log::Texts(LogLevel::Error).empty());
    EXPECT_NE(Log::Texts(LogLevel::Error)[0].find("objects nest deeper than 256 levels"), std::string::npos)
        << Log::Texts(LogLevel::Error)[0];
}

}  // namespace
