// --list-types prints the registry: the same declarations the loader and the dump read.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/Json.hpp"
#include "support/SceneFixture.hpp"

namespace {

const engine::Json* FindType(const engine::Json& types, const std::string& name) {
    for (const auto& t : types)
        if (t["name"] == name) return &t;
    return nullptr;
}

TEST(ListTypes, PrintsEveryTypeWithItsDeclaredSettingsAndDefaults) {
    auto run = testsupport::RunStarlock({"--list-types"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    auto start = run.output.find('{');
    ASSERT_NE(start, std::string::npos) << run.output;
    engine::Json doc = engine::Json::parse(run.output.substr(start));
    const auto& types = doc["types"];

    // A game behaviour and an engine component, with their in-class defaults.
    struct Case {
        const char* type;
        const char* field;
        const char* kind;
        engine::Json defaultValue;
    };
    const Case cases[] = {
        {"Door", "starRequi", "int", 0},
        {"Rigidbody2D", "gravityScale", "float", 1.0},
    };
    for (const auto& c : cases) {
        const engine::Json* t = FindType(types, c.type);
        ASSERT_NE(t, nullptr) << c.type;
        const engine::Json* field = nullptr;
        for (const auto& f : (*t)["fields"])
            if (f["name"] == c.field) field = &f;
        ASSERT_NE(field, nullptr) << c.type << "." << c.field;
        EXPECT_EQ((*field)["kind"], c.kind) << c.type << "." << c.field;
        EXPECT_EQ((*field)["default"], c.defaultValue) << c.type << "." << c.field;
    }
    // What a declaration adds: a range, enumeration names, the run-time state mark; and the
    // settings of a registered base come with every type built on it.
    auto field = [&](const char* type, const char* name) -> engine::Json {
        const engine::Json* t = FindType(types, type);
        if (!t) return nullptr;
        for (const auto& f : (*t)["fields"])
            if (f["name"] == name) return f;
        return nullptr;
    };
    EXPECT_EQ(field("SetupLevel", "timeLevel")["range"], engine::Json::parse("[0, 3600]"));
    // Each setting says what its numbers count and what it does; a reference counts nothing.
    EXPECT_EQ(field("SetupLevel", "timeLevel")["unit"], "s");
    EXPECT_EQ(field("SetupLevel", "timeLevel")["doc"], "time allowed for the level");
    EXPECT_EQ(field("Door", "textStar")["unit"], "none");
    EXPECT_EQ(field("Rigidbody2D", "mass")["unit"], "kg");
    EXPECT_EQ(field("Rigidbody2D", "bodyType")["names"],
              engine::Json::parse(R"({"Dynamic": 0, "Kinematic": 1, "Static": 2})"));
    EXPECT_EQ(field("Door", "starRequi")["state"], true);
    EXPECT_FALSE(field("Door", "textStar").contains("state"));
    EXPECT_EQ(field("BoxCollider2D", "isTrigger")["kind"], "bool");
    EXPECT_EQ(field("Text", "alignment")["names"]["MiddleCenter"], 4);
    const engine::Json* collider = FindType(types, "Collider2D");
    ASSERT_NE(collider, nullptr);
    EXPECT_EQ((*collider)["base"], true);
    EXPECT_EQ((*collider)["creatable"], false);
    // Transforms come with every object; scene files cannot add one.
    const engine::Json* transform = FindType(types, "Transform");
    ASSERT_NE(transform, nullptr);
    EXPECT_EQ((*transform)["creatable"], false);
    // A setting is listed once per type, also for a type that describes itself through the
    // declarations of a registered type it is built on (PushButton04 on PushButton02).
    for (const auto& t : types) {
        std::set<std::string> seen;
        for (const auto& f : t["fields"])
            EXPECT_TRUE(seen.insert(f["name"].get<std::string>()).second)
                << t["name"].get<std::string>() << " lists " << f["name"].get<std::string>() << " twice";
    }
}

}  // namespace
