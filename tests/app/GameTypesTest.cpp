// The list of every component type: each is registered under its own class name, no name is
// claimed twice, every setting says its unit and meaning, and every committed scene and
// template keeps to the declared ranges.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Registry.hpp"
#include "engine/SceneManager.hpp"
#include "support/GameFixture.hpp"

namespace {

namespace fs = std::filesystem;
using starlock::test::GameFixture;

class GameTypes : public GameFixture {
protected:
    /// Loads scene text written to a file of the test's own folder; the loader's error, or "".
    std::string LoadError(const std::string& file, const std::string& json) {
        const fs::path path = _dir / file;
        testsupport::WriteFile(path, json);
        std::string error;
        return engine::SceneManager::LoadSceneNow(path.string(), &error) ? std::string() : error;
    }
};

TEST_F(GameTypes, EveryRegisteredNameIsItsClassNameAndNoNameIsTakenTwice) {
    const auto all = engine::Registry::Instance().All();
    ASSERT_GT(all.size(), 50u);
    for (const engine::TypeInfo* t : all) EXPECT_EQ(t->name, t->className) << "registered as " << t->name;
    EXPECT_TRUE(engine::Registry::Instance().Conflicts().empty())
        << engine::Registry::Instance().Conflicts().front();
}

// --list-types is a level author's only manual: a number without a unit, or a setting without a
// line saying what it does, is a setting nobody can use without reading the code.
TEST_F(GameTypes, EverySettingSaysItsUnitAndWhatItDoes) {
    std::vector<std::string> missing;
    for (const engine::TypeInfo* t : engine::Registry::Instance().All())
        for (const engine::FieldInfo& f : t->ownFields) {
            const std::string where = t->name + "." + f.name;
            if (engine::UnitOf(f).empty()) missing.push_back(where + " (" + f.kind + "): no unit");
            if (f.doc.empty()) missing.push_back(where + ": no description");
            if (!f.doc.empty() && (f.doc.back() == '.' || f.doc.find('\n') != std::string::npos))
                missing.push_back(where + ": the description is not one line without a full stop");
        }
    std::string text;
    for (const auto& m : missing) text += "\n  " + m;
    EXPECT_TRUE(missing.empty()) << missing.size() << " settings lack what a level author needs:" << text;
}

// A value that is no quantity (a flag, a name, a reference) is listed with the unit "none"
// without saying so; a number must say what it counts.
TEST_F(GameTypes, ANumberSaysItsUnitAndAFlagOrReferenceHasNone) {
    const engine::TypeInfo* mover = engine::Registry::Instance().Find("MoveForSecon");
    ASSERT_NE(mover, nullptr);
    struct Case {
        const char* field;
        const char* unit;
    };
    for (const Case& c : {Case{"timeMove", "s"}, Case{"target", "none"}}) {
        const engine::FieldInfo* f = mover->FindField(c.field);
        ASSERT_NE(f, nullptr) << c.field;
        EXPECT_EQ(engine::UnitOf(*f), c.unit) << c.field;
    }
    const engine::FieldInfo* bodyType =
        engine::Registry::Instance().Find("Rigidbody2D")->FindField("bodyType");
    ASSERT_NE(bodyType, nullptr);
    EXPECT_EQ(engine::UnitOf(*bodyType), "none");  // an enumeration
}

// The ranges refuse bad data, so they must not refuse the data we ship: every scene (the build
// list's and the test scenes) and every template loads.
TEST_F(GameTypes, EveryCommittedSceneAndTemplateLoadsWithinTheDeclaredRanges) {
    const fs::path assets = STARLOCK_ASSET_DIR;
    std::vector<fs::path> scenes;
    for (const auto& e : fs::recursive_directory_iterator(assets / "scenes"))
        if (e.path().extension() == ".json") scenes.push_back(e.path());
    std::sort(scenes.begin(), scenes.end());
    ASSERT_GT(scenes.size(), 8u);
    for (const fs::path& scene : scenes) {
        std::string error;
        EXPECT_TRUE(engine::SceneManager::LoadSceneNow(scene.string(), &error))
            << fs::relative(scene, assets).string() << ": " << error;
    }
    std::vector<std::string> templates;
    for (const auto& e : fs::directory_iterator(assets / "templates"))
        if (e.path().extension() == ".json") templates.push_back("templates/" + e.path().filename().string());
    std::sort(templates.begin(), templates.end());
    ASSERT_GT(templates.size(), 10u);
    for (const std::string& t : templates)
        EXPECT_EQ(
            LoadError("placed.json", R"({"name": "Placed", "objects": [{"template": ")" + t + R"("}]})"), "")
            << t;
}

// A number outside its range is refused at load, with the file, the object, the setting and the
// range, whether the scene writes it or overrides a template with it.
TEST_F(GameTypes, ASettingOutsideItsRangeIsRefusedNamingFileObjectFieldAndRange) {
    struct Case {
        const char* what;
        const char* json;
        std::vector<std::string> named;  // parts the error must hold
    };
    const Case cases[] = {
        {"a negative duration",
         R"({"name": "Bad", "objects": [{"name": "Lift", "components": [
              {"type": "MoveForSecon", "fields": {"timeMove": -4}}]}]})",
         {"bad.json", "Lift", "MoveForSecon.timeMove", "a number in 0..600", "found -4"}},
        {"a share above 1",
         R"({"name": "Bad", "objects": [{"name": "Hero", "components": [
              {"type": "PlayerController", "fields": {"jumpCut": 1.5}}]}]})",
         {"bad.json", "Hero", "PlayerController.jumpCut", "a number in 0..1", "found 1.5"}},
        {"a template override",
         R"({"name": "Bad", "objects": [{"template": "templates/Bomb.json", "name": "Boom",
              "overrides": {"Bomb_Count_Down": {"distanceToBomb": -1}}}]})",
         {"bad.json", "Boom", "Bomb_Count_Down.distanceToBomb", "a number in 0..1000", "found -1"}},
    };
    for (const Case& c : cases) {
        const std::string error = LoadError("bad.json", c.json);
        ASSERT_FALSE(error.empty()) << c.what << " loaded";
        for (const std::string& part : c.named)
            EXPECT_NE(error.find(part), std::string::npos)
                << c.what << ": \"" << part << "\" not in: " << error;
    }
}

}  // namespace
