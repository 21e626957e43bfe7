// --list-types prints the registry: the same declarations the loader and the dump read.

#include <gtest/gtest.h>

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
    // Transforms come with every object; scene files cannot add one.
    const engine::Json* transform = FindType(types, "Transform");
    ASSERT_NE(transform, nullptr);
    EXPECT_EQ((*transform)["creatable"], false);
}

}  // namespace
