// Scene files, templates and copies, and scene changes, through the real loader and loop:
// every kind of bad data as one table, references inside templates and copies, survivors of a
// scene change, background loads with activation held back, and the sceneLoaded hook.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/World.hpp"
#include "engine/Asset.hpp"
#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"
#include "engine/GameObject.hpp"
#include "engine/Registry.hpp"
#include "engine/SceneLoader.hpp"
#include "engine/SceneManager.hpp"
#include "support/SceneFixture.hpp"

namespace {

using namespace engine;

// The numbers matter as well as the names, since a file may give either: "mode": 1 loads as
// Patrol.
enum class Mode { Idle = 0, Patrol = 1, Chase = 2 };

// A plain record, not a component. It is read inside lists, by SceneMover::path and by
// Page::stops, and a key left out keeps the default given here, such as 0.5 for wait.
struct Waypoint {
    std::string name;
    Vector2 at;
    float wait = 0.5f;
    // Ties each JSON key to its member. The keys are also written in this order, which the dump in
    // PlainRecordsReadAndWriteAsJson depends on.
    static void Describe(Fields<Waypoint>& f) {
        f("name", &Waypoint::name);
        f("at", &Waypoint::at);
        f("wait", &Waypoint::wait);
    }
};

// Carries one setting of each kind the loader tests need, so a single component type serves the
// bad data table, the templates and the copies.
class SceneMover final : public Behaviour {
public:
    // The order is part of what the tests check: the "unknown field" row expects the list of
    // settings to begin with speed, count, label.
    static void Describe(Fields<SceneMover>& f) {
        f("speed", &SceneMover::speed);
        // Both ends belong to the range, so 1000 is the highest count a file may give and 1001 is
        // refused.
        f("count", &SceneMover::count).Range(0, 1000);
        f("label", &SceneMover::label);
        f("dir", &SceneMover::dir);
        f("tint", &SceneMover::tint);
        // The names stand in the order of the values 0, 1 and 2, and must stay in step with Mode.
        // "Chase" loads as 2, while "Flee" and 5 are refused because neither matches an entry.
        f("mode", &SceneMover::mode).Names({"Idle", "Patrol", "Chase"});
        f("mask", &SceneMover::mask);
        f("target", &SceneMover::target);
        f("partner", &SceneMover::partner);
        f("group", &SceneMover::group);
        f("path", &SceneMover::path);
        f("pair", &SceneMover::pair);
        // On a list the range holds for each item and not for the length: [0.5, 2] loads, while
        // [1, 2.5] is refused because of 2.5.
        f("steps", &SceneMover::steps).Range(0.5, 2);
        // A state field is refused in scene files and in overrides, but a copy of a live object
        // still takes its value.
        f("moved", &SceneMover::moved).State();
    }
    float speed = 1;
    int count = 0;
    std::string label;
    Vector2 dir;
    Color tint;
    Mode mode = Mode::Idle;
    LayerMask mask;
    Ref<GameObject> target;
    // A file writes this like a reference to an object, as "#id"; loading picks the SceneMover on
    // that object and reports an error if it has none.
    Ref<SceneMover> partner;
    std::vector<Ref<GameObject>> group;
    std::vector<Waypoint> path;
    // The length is fixed, so [1, 2, 3] is an error and is not cut down to two.
    std::array<int, 2> pair{};
    std::vector<float> steps;
    float moved = 0;  // run-time state

    int awoken = 0;  // not a setting: copies start from zero
    // A copy must read 1 after its own Awake. If the counter were described as a setting, a copy
    // of an awoken object would start at 1 and read 2.
    void Awake() override { ++awoken; }
};

// Shared ground for the scene tests: it registers SceneMover and switches the asset root to the
// fixtures folder, so the scenes and templates named below are the test's own.
class Scenes : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The type has to be registered before anything is loaded, or "SceneMover" would be
        // reported as an unknown component type.
        Registry::Instance().Register<SceneMover>("SceneMover");
        // Set before the build list is read, because that and the template paths are given
        // relative to the root.
        Assets::SetRoot(std::string(STARLOCK_TEST_DIR) + "/engine/core/fixtures");
        ASSERT_TRUE(SceneManager::LoadBuildList("scenes.json"));
    }
    void TearDown() override {
        EngineFixture::TearDown();
        // The root is shared by the whole process, so it is put back for tests of other fixtures
        // that run afterwards.
        Assets::SetRoot(STARLOCK_ASSET_DIR);
    }
    // A null object gives null, so the result of Child can be passed straight in.
    static SceneMover* Mover(GameObject* go) { return go ? go->GetComponent<SceneMover>() : nullptr; }
    // The path is looked up from go's own transform, and go itself must not be null. A path that
    // matches nothing gives null.
    static GameObject* Child(GameObject* go, const std::string& path) {
        Transform* t = go->transform()->Find(path);
        return t ? t->gameObject() : nullptr;
    }
};

// ---- Bad data ----

struct BadCase {
    // Shown by SCOPED_TRACE when a check fails, since all rows run inside one test.
    const char* what;
    const char* json;
    // Usually the inline file itself. For a bad setting inside a template it is the template's
    // file, whereas a template that is missing or malformed is reported against the file that
    // places it.
    const char* file;        // the file the first error names
    // Names joined by slashes from the root, as in "A/B". A placed template without a name of its
    // own goes by the template's: the row for templates/Broken.json expects "Broken" even though
    // that file cannot be parsed.
    const char* objectPath;  // "" = the file as a whole
    // As exact as the loader can be: "components[0]" when the type itself is unknown,
    // "SceneMover.path[1].at" for a key within the second record of a list, and "" when the object
    // or the file as a whole is at fault.
    const char* field;
    const char* message;  // a part of the message
};

// The number rows fail at different stages. 1e999 does not fit a double, so the parser rejects the
// whole file and no object is named. 1e300 parses, but exceeds the largest float, about 3.4e38, so
// the error names the setting; -4e38 fails the same way for a position. 99999999999 is an integer
// beyond 2147483647, while 1e30 is refused earlier as not being an integer at all.
const BadCase kBadCases[] = {
    {"unknown type", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})", "bad.json", "A",
     "components[0]", "unknown component type 'Nope'"},
    {"unknown field", R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [
        {"type": "SceneMover", "fields": {"sped": 2}}]}]}]})",
     "bad.json", "A/B", "SceneMover.sped", "expected a declared setting (speed, count, label,"},
    {"unknown object key", R"({"objects": [{"name": "A", "positon": [1, 2]}]})", "bad.json", "A", "",
     "unknown object key 'positon'"},
    {"wrong type",
     R"({"objects": [{"name": "A", "components": [{"type": "SceneMover", "fields": {"speed": "fast"}}]}]})",
     "bad.json", "A", "SceneMover.speed", "expected finite number, found \"fast\""},
    {"wrong type in a list of records",
     R"({"objects": [{"name": "A", "components": [{"type": "SceneMover", "fields": {"path": [{"at": [0, 0]}, {"at": [1, "x"]}]}}]}]})",
     "bad.json", "A", "SceneMover.path[1].at", "expected [x, y] of finite numbers, found [1,\"x\"]"},
    {"fixed array of the wrong length",
     R"({"objects": [{"name": "A", "components": [{"type": "SceneMover", "fields": {"pair": [1, 2, 3]}}]}]})",
     "bad.json", "A", "SceneMover.pair", "expected list of exactly 2, found [1,2,3]"},
    {"colour out of range",
     R"({"objects": [{"name": "A", "components": [{"type": "SceneMover", "fields": {"tint": [1, 2, 0]}}]}]})",
     "bad.json", "A", "SceneMover.tint", "expected colour components in 0..1"},
    {"dangling reference",
     R"({"objects": [{"name": "A", "components": [{"type": "SceneMover", "fields": {"target": "#ghost"}}]}]})",
     "bad.json", "A", "SceneMover.target", "reference #ghost names no object of this file"},
    {"reference into a placed template naming no child",
     R"({"objects": [{"template": "templates/Lamp.json", "id": "l"},
                     {"name": "A", "components": [{"type": "SceneMover", "fields": {"target": "#l/Shade"}}]}]})",
     "bad.json", "A", "SceneMover.target", "reference #l/Shade names no child 'Shade' of #l"},
    {"reference without #", R"({"objects": [{"name": "A", "id": "a", "components": [
        {"type": "SceneMover", "fields": {"target": "a"}}]}]})",
     "bad.json", "A", "SceneMover.target", "expected reference \"#id\" or null, found \"a\""},
    {"reference to an object without the component",
     R"({"objects": [{"name": "Plain", "id": "plain"},
                     {"name": "A", "components": [{"type": "SceneMover", "fields": {"partner": "#plain"}}]}]})",
     "bad.json", "A", "SceneMover.partner",
     "expected object with the referenced component, found \"#plain\""},
    {"number out of its range",
     R"({"objects": [{"name": "A", "components": [{"type": "SceneMover", "fields": {"count": 1001}}]}]})",
     "bad.json", "A", "SceneMover.count", "expected a number in 0..1000, found 1001"},
    {"list item out of its range",
     R"({"objects": [{"name": "A", "components": [{"type": "SceneMover", "fields": {"steps": [1, 2.5]}}]}]})",
     "bad.json", "A", "SceneMover.steps", "expected a number in 0.5..2, found 2.5"},
    {"unknown enumeration name",
     R"({"objects": [{"name": "A", "components": [{"type": "SceneMover", "fields": {"mode": "Flee"}}]}]})",
     "bad.json", "A", "SceneMover.mode",
     "expected one of Idle, Patrol, Chase (or its number), found \"Flee\""},
    {"enumeration number without a name",
     R"({"objects": [{"name": "A", "components": [{"type": "SceneMover", "fields": {"mode": 5}}]}]})",
     "bad.json", "A", "SceneMover.mode", "expected one of Idle, Patrol, Chase (or its number), found 5"},
    {"run-time state in a file",
     R"({"objects": [{"name": "A", "components": [{"type": "SceneMover", "fields": {"moved": 3}}]}]})",
     "bad.json", "A", "SceneMover.moved", "expected a setting (moved is run-time state: the game sets it)"},
    {"run-time state in an override",
     R"({"objects": [{"template": "templates/Lamp.json", "overrides": {"SceneMover": {"moved": 3}}}]})",
     "bad.json", "Lamp", "overrides.SceneMover.moved", "moved is run-time state"},
    {"duplicate id", R"({"objects": [{"name": "A", "id": "x"}, {"name": "B", "id": "x"}]})", "bad.json", "B",
     "id", "duplicate id 'x'"},
    {"infinite number (1e999)", R"({"objects": [
{"name": "A",
 "position": [1, 1e999]}]})",
     "bad.json", "", "", "malformed JSON at line 3, column 18: number overflow parsing '1e999'"},
    {"NaN literal",
     R"({"objects": [{"name": "A", "components": [{"type": "SceneMover", "fields": {"speed": NaN}}]}]})",
     "bad.json", "", "",
     "malformed JSON at line 1, column 86: syntax error while parsing value - invalid literal"},
    {"huge float",
     R"({"objects": [{"name": "A", "components": [{"type": "SceneMover", "fields": {"speed": 1e300}}]}]})",
     "bad.json", "A", "SceneMover.speed", "expected finite number, found 1e+300"},
    {"huge position", R"({"objects": [{"name": "A", "position": [0, -4e38]}]})", "bad.json", "A", "position",
     "expected [x, y] or [x, y, z] of finite numbers"},
    {"int out of range",
     R"({"objects": [{"name": "A", "components": [{"type": "SceneMover", "fields": {"count": 99999999999}}]}]})",
     "bad.json", "A", "SceneMover.count", "expected int in 32-bit range, found 99999999999"},
    {"huge int written as float",
     R"({"objects": [{"name": "A", "components": [{"type": "SceneMover", "fields": {"count": 1e30}}]}]})",
     "bad.json", "A", "SceneMover.count", "expected int, found 1e+30"},
    {"layer outside 0..31", R"({"objects": [{"name": "A", "layer": 40}]})", "bad.json", "A", "layer",
     "expected layer 0..31, found 40"},
    {"missing template",
     R"({"objects": [{"name": "Room", "children": [{"template": "templates/Missing.json", "name": "M"}]}]})",
     "bad.json", "Room/M", "template", "missing or unreadable template 'templates/Missing.json'"},
    {"malformed template", R"({"objects": [{"template": "templates/Broken.json"}]})", "bad.json", "Broken",
     "template", "malformed JSON at line 4"},
    {"bad setting inside a template", R"({"objects": [{"template": "templates/BadSetting.json"}]})",
     "templates/BadSetting.json", "BadSetting", "SceneMover.speeed", "expected a declared setting"},
    {"override of an unknown setting",
     R"({"objects": [{"template": "templates/Lamp.json", "name": "L", "overrides": {"Bulb:SceneMover": {"colour": 1}}}]})",
     "bad.json", "L", "overrides.Bulb:SceneMover.colour", "expected a declared setting"},
    {"override of a missing child",
     R"({"objects": [{"template": "templates/Lamp.json", "overrides": {"Shade:SceneMover": {"speed": 1}}}]})",
     "bad.json", "Lamp", "overrides.Shade:SceneMover", "override names no child 'Shade'"},
    {"components on a placed template",
     R"({"objects": [{"template": "templates/Lamp.json", "components": []}]})", "bad.json", "Lamp",
     "components", "a placed template takes \"overrides\""},
    {"wrong type on a placed template", R"({"objects": [{"template": "templates/Lamp.json", "tag": 3}]})",
     "bad.json", "Lamp", "tag", "expected string, found 3"},
    {"malformed JSON", "{\"objects\": [\n  {\"name\": \"A\",, }\n]}", "bad.json", "", "",
     "malformed JSON at line 2, column 16: syntax error while parsing object key"},
    {"truncated JSON", "{\"objects\": [", "bad.json", "", "",
     "malformed JSON at line 1, column 14: syntax error while parsing value - unexpected end of input"},
    {"not a scene", R"([1, 2])", "bad.json", "", "", "expected {\"name\": ..., \"objects\": [...]}"},
};

// All rows share one world, so anything a failed load left behind would also show up in the rows
// after it.
TEST_F(Scenes, EveryKindOfBadDataIsALoadErrorNamingFileObjectAndField) {
    for (const BadCase& c : kBadCases) {
        SCOPED_TRACE(c.what);
        // One good object first: a failed load must leave nothing behind.
        LoadResult r = LoadInline(c.json, "bad.json", true);
        // Must stop the test on failure, because errors.front() needs at least one error.
        ASSERT_FALSE(r.ok());
        EXPECT_TRUE(r.roots.empty());
        // Only the first error is compared, so a row may give rise to further ones.
        const LoadError& e = r.errors.front();
        EXPECT_EQ(e.file, c.file);
        EXPECT_EQ(e.objectPath, c.objectPath);
        EXPECT_EQ(e.field, c.field);
        EXPECT_NE(e.message.find(c.message), std::string::npos) << e.ToString();
        EXPECT_NE(r.ErrorText().find(c.file), std::string::npos);
        EXPECT_TRUE(world().roots().empty());
        // Checked besides the roots so that an object which is alive but not in the root list is
        // noticed too. In rows such as "duplicate id" a valid object comes before the bad one and
        // must be gone as well.
        EXPECT_EQ(world().ObjectCount(), 0u);
    }
}

TEST_F(Scenes, ErrorTextReadsAsOneLinePerProblem) {
    LoadResult r =
        LoadInline(R"({"objects": [{"name": "A", "layer": "x", "components": [{"type": "SceneMover",
        "fields": {"speed": "fast", "target": "#none"}}]}]})",
                   "levels/Level_9.json", true);
    // One object with three mistakes gives three lines, so loading goes on past an error to
    // collect the rest. The lines are joined by newlines, with none after the last.
    EXPECT_EQ(
        r.ErrorText(),
        "levels/Level_9.json: object 'A', layer: expected int, found \"x\"\n"
        "levels/Level_9.json: object 'A', SceneMover.speed: expected finite number, found \"fast\"\n"
        "levels/Level_9.json: object 'A', SceneMover.target: reference #none names no object of this file");
}

// A level's "audit" block is for the level audits: the loader passes over it; any other unknown
// scene key is still an error.
TEST_F(Scenes, TheAuditBlockIsSkippedAndOtherSceneKeysAreErrors) {
    LoadResult r = LoadInline(R"({"name": "Audited", "audit": {"needed": ["A"], "mistakes": []},
        "objects": [{"name": "A"}]})",
                              "audited.json");
    EXPECT_TRUE(r.ok()) << r.ErrorText();
    // "audits" differs from the accepted key by one letter, which shows that the key has to match
    // exactly.
    LoadResult bad = LoadInline(R"({"audits": {}, "objects": []})", "bad.json", true);
    ASSERT_FALSE(bad.ok());
    EXPECT_EQ(bad.errors.front().field, "audits");
    EXPECT_NE(bad.errors.front().message.find("unknown scene key"), std::string::npos);
}

// ---- Good data, templates and copies ----

TEST_F(Scenes, EveryFieldKindLoads) {
    // Object a refers to #b, which comes later in the file, so references can only be resolved
    // once both objects exist.
    auto r = LoadInline(R"({"name": "Kinds", "objects": [
        {"id": "a", "name": "A", "tag": "Player", "layer": 12, "position": [1, 2], "rotation": 90, "scale": [2, 2],
         "components": [{"type": "SceneMover", "enabled": false, "fields": {
            "speed": 2.5, "count": 3, "label": "hi", "dir": [0, -1], "tint": "#FF000080", "mode": "Chase",
            "mask": [0, 12], "target": "#b", "partner": "#a", "group": ["#b", null, "#a"],
            "path": [{"name": "p0", "at": [1, 1]}, {"at": [2, 2], "wait": 0}], "pair": [4, 5],
            "steps": [0.5, 2]}}]},
        {"id": "b", "name": "B", "active": false,
         "components": [{"type": "SceneMover", "fields": {"mode": 1}}]}
    ]})");
    GameObject* a = r.roots[0];
    SceneMover* m = Mover(a);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(a->tag, "Player");
    EXPECT_EQ(a->layer(), 12);
    // Two numbers are enough for a position; z becomes 0.
    EXPECT_EQ(a->transform()->position(), (Vector3{1, 2, 0}));
    // The file gives rotation in degrees about z. The angle is compared with a tolerance because
    // it is worked out in floating point.
    EXPECT_NEAR(a->transform()->eulerAngles().z, 90, 1e-4);
    EXPECT_FALSE(m->enabled());
    EXPECT_EQ(m->speed, 2.5f);
    EXPECT_EQ(m->count, 3);
    EXPECT_EQ(m->label, "hi");
    EXPECT_EQ(m->dir, (Vector2{0, -1}));
    // The last two hex digits are alpha: 0x80 is 128, and 128 / 255 is about 0.502.
    EXPECT_EQ(m->tint, (Color{1, 0, 0, 128 / 255.0f}));
    EXPECT_EQ(m->mode, Mode::Chase);
    // A mask is written as a list of layer numbers, and each sets its own bit: layers 0 and 12
    // give 1 + 4096 = 4097.
    EXPECT_EQ(m->mask.value, (1u << 0) | (1u << 12));
    EXPECT_EQ(m->target.Get(), r.roots[1]);
    // "#a" names the object that holds the field, and the reference resolves to the component on
    // it, here m itself.
    EXPECT_EQ(m->partner.Get(), m);
    ASSERT_EQ(m->group.size(), 3u);
    EXPECT_EQ(m->group[0].Get(), r.roots[1]);
    // null keeps its place in the list, so the size stays 3 and the entry after it does not move
    // up.
    EXPECT_EQ(m->group[1].Get(), nullptr);
    EXPECT_EQ(m->group[2].Get(), a);
    ASSERT_EQ(m->path.size(), 2u);
    EXPECT_EQ(m->path[0].name, "p0");
    EXPECT_EQ(m->path[0].wait, 0.5f);  // missing key keeps its default
    EXPECT_EQ(m->path[1].at, (Vector2{2, 2}));
    // An explicit 0 must win over the default of 0.5.
    EXPECT_EQ(m->path[1].wait, 0.0f);
    EXPECT_EQ(m->pair, (std::array<int, 2>{4, 5}));
    EXPECT_EQ(m->steps, (std::vector<float>{0.5f, 2.0f}));  // both ends of a range are allowed
    EXPECT_EQ(Mover(r.roots[1])->mode, Mode::Patrol);       // an enumeration by number
    EXPECT_FALSE(r.roots[1]->activeSelf());
}

TEST_F(Scenes, PlacedTemplatesKeepTheirReferencesInsideEachCopyAndTakeOverrides) {
    // The same template is placed twice: once as it is, and once with a name, a tag, overrides and
    // an extra child. A setting that leaked from one copy into the other would show in the
    // comparisons.
    auto r = LoadInline(R"({"objects": [
        {"template": "templates/Lamp.json", "id": "first", "position": [5, 0]},
        {"template": "templates/Lamp.json", "name": "Lamp2", "position": [-5, 0], "tag": "Warm",
         "overrides": {"SceneMover": {"speed": 7}, "Bulb:SceneMover": {"label": "warm", "enabled": false}},
         "children": [{"name": "Extra", "components": [{"type": "SceneMover",
                        "fields": {"target": "#first", "partner": "#first/Bulb"}}]}]}
    ]})");
    ASSERT_EQ(r.roots.size(), 2u);
    GameObject* l1 = r.roots[0];
    GameObject* l2 = r.roots[1];
    GameObject* b1 = Child(l1, "Bulb");
    GameObject* b2 = Child(l2, "Bulb");
    // Without a name in the placing file the template's own name is used.
    EXPECT_EQ(l1->name, "Lamp");
    EXPECT_EQ(l2->name, "Lamp2");
    EXPECT_EQ(l1->tag, "Light");
    EXPECT_EQ(l2->tag, "Warm");
    // The placement at (-5, 0) plus the Bulb's offset of (0, 1) inside the template gives (-5, 1).
    EXPECT_EQ(b2->transform()->position(), (Vector3{-5, 1, 0}));
    // Both copies were built from the same reference text, yet each must point at its own Bulb and
    // not at the other's.
    EXPECT_EQ(Mover(l1)->target.Get(), b1);
    EXPECT_EQ(Mover(l2)->target.Get(), b2);
    EXPECT_EQ(Mover(b2)->partner.Get(), Mover(l2));
    EXPECT_EQ(Mover(l2)->group[1].Get(), l2);
    EXPECT_EQ(Mover(l1)->speed, 2.0f);
    // A bare type name as the override key addresses the placed root, and "Bulb:SceneMover" the
    // child of that name. The first copy keeps the template's speed of 2.
    EXPECT_EQ(Mover(l2)->speed, 7.0f);
    EXPECT_EQ(Mover(b1)->label, "bulb");
    EXPECT_EQ(Mover(b2)->label, "warm");
    // "enabled" is given among the settings in an override, while in a component it stands beside
    // "fields".
    EXPECT_FALSE(Mover(b2)->enabled());
    // The placing file's ids are its own: the extra child names the first placement, and
    // "#id/Child" an object inside that placed copy.
    EXPECT_EQ(Mover(Child(l2, "Extra"))->target.Get(), l1);
    EXPECT_EQ(Mover(Child(l2, "Extra"))->partner.Get(), Mover(b1));
}

TEST_F(Scenes, TemplatesLoadByPathAtRunTime) {
    auto lamp = Prefab::Load("templates/Lamp.json");
    ASSERT_NE(lamp, nullptr);
    // Compares the handles themselves: a second load returns the same prefab and not an equal one.
    EXPECT_EQ(Prefab::Load("templates/Lamp.json"), lamp);  // cached
    GameObject* a = Instantiate(*lamp, {3, 4, 0}, Quaternion::EulerZ(0));
    // This form takes a parent in place of a position and rotation.
    GameObject* b = SceneLoader::Instantiate(*lamp, a->transform());
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // The root is placed at (3, 4) and the Bulb sits one unit above it, hence (3, 5).
    EXPECT_EQ(Child(a, "Bulb")->transform()->position(), (Vector3{3, 5, 0}));
    EXPECT_EQ(b->transform()->parent(), a->transform());
    EXPECT_EQ(Mover(b)->target.Get(), Child(b, "Bulb"));
    EXPECT_EQ(Mover(a)->awoken, 1);

    // A missing file gives null and one logged error, so a caller has to check the result before
    // using it.
    EXPECT_EQ(Prefab::Load("templates/Missing.json"), nullptr);
    ASSERT_EQ(Log::Texts(LogLevel::Error).size(), 1u);
    EXPECT_NE(Log::Texts(LogLevel::Error)[0].find("templates/Missing.json: cannot open file"),
              std::string::npos);
    auto bad = Prefab::Load("templates/BadSetting.json");  // parses; its error shows when placed
    ASSERT_NE(bad, nullptr);
    // A mistake in a setting makes the whole placement fail with null instead of giving an object
    // without that setting.
    EXPECT_EQ(SceneLoader::Instantiate(*bad), nullptr);
    // a is the one root left: b hangs under it, and the failed placement added nothing.
    EXPECT_EQ(world().roots().size(), 1u);
}

TEST_F(Scenes, CopyOfALiveObjectRemapsInsideReferencesAndKeepsOutsideOnes) {
    // The rig's group mixes the cases a copy has to tell apart: a child of the rig, an object
    // outside it, an object about to be destroyed, and the rig itself.
    auto r = LoadInline(R"({"objects": [
        {"id": "out", "name": "Outside", "components": [{"type": "SceneMover"}]},
        {"id": "gone", "name": "Gone"},
        {"id": "rig", "name": "Rig", "position": [1, 1], "components": [{"type": "SceneMover", "fields": {
            "target": "#arm", "partner": "#out", "group": ["#arm", "#out", "#gone", "#rig"], "count": 4}}],
         "children": [{"id": "arm", "name": "Arm", "position": [0, 2], "active": false,
                       "components": [{"type": "SceneMover", "fields": {"partner": "#rig"}}]}]}
    ]})");
    GameObject* outside = r.roots[0];
    GameObject* rig = r.roots[2];
    Destroy(r.roots[1]);
    // One frame lets the destruction take full effect before the copy is made.
    Frames(1);
    Mover(rig)->speed = 9;  // changed at run time: the copy takes the current value
    Mover(rig)->moved = 7;  // and its run-time state
    GameObject* copy = Instantiate(rig);
    ASSERT_NE(copy, nullptr);
    GameObject* arm = Child(copy, "Arm");
    ASSERT_NE(arm, nullptr);
    EXPECT_NE(copy, rig);
    EXPECT_EQ(copy->name, "Rig");
    // Arm was inactive, and the copy keeps that. The name is carried over without any suffix.
    EXPECT_FALSE(arm->activeSelf());
    // References to objects inside the copied tree move to their counterparts in the copy; those
    // to objects outside, such as partner, stay as they are.
    EXPECT_EQ(Mover(copy)->target.Get(), arm);
    EXPECT_EQ(Mover(arm)->partner.Get(), Mover(copy));
    EXPECT_EQ(Mover(copy)->partner.Get(), Mover(outside));
    ASSERT_EQ(Mover(copy)->group.size(), 4u);
    EXPECT_EQ(Mover(copy)->group[0].Get(), arm);
    EXPECT_EQ(Mover(copy)->group[1].Get(), outside);
    // The entry stays as null, so the rig's own reference keeps index 3.
    EXPECT_EQ(Mover(copy)->group[2].Get(), nullptr);  // its target was destroyed
    EXPECT_EQ(Mover(copy)->group[3].Get(), copy);
    EXPECT_EQ(Mover(copy)->speed, 9.0f);
    EXPECT_EQ(Mover(copy)->moved, 7.0f);
    EXPECT_EQ(Mover(copy)->count, 4);
    EXPECT_EQ(Mover(copy)->awoken, 1);
    EXPECT_EQ(copy->transform()->position(), (Vector3{1, 1, 0}));
    // The original is untouched.
    EXPECT_EQ(Mover(rig)->target.Get(), Child(rig, "Arm"));

    // The position and rotation given here replace the rig's own (1, 1).
    GameObject* placed = Instantiate(rig, {10, 0, 0}, Quaternion::EulerZ(90), outside->transform());
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->transform()->parent(), outside->transform());
    EXPECT_NEAR(placed->transform()->position().x, 10, 1e-5);
    // Arm sits at (0, 2) in the rig. Turned by 90 degrees that becomes (-2, 0), and adding (10, 0)
    // gives (8, 0).
    EXPECT_NEAR(Child(placed, "Arm")->transform()->position().x, 8, 1e-5);
    EXPECT_NEAR(Child(placed, "Arm")->transform()->position().y, 0, 1e-5);
}

// ---- Scene changes ----

TEST_F(Scenes, LoadingASceneReplacesTheCurrentOneAndKeepsSurvivors) {
    auto r = LoadInline(R"({"objects": [
        {"name": "Keeper", "components": [{"type": "SceneMover"}], "children": [{"name": "KeeperChild"}]},
        {"name": "Doomed", "components": [{"type": "SceneMover"}]}]})");
    DontDestroyOnLoad(Child(r.roots[0], "KeeperChild"));  // marks the root
    // Handles and not plain pointers, since they turn false once their object is destroyed and so
    // can be tested after the scene change.
    Ref<GameObject> keeper = r.roots[0], doomed = r.roots[1];
    std::vector<std::string> loaded;
    // -1 stands for "hook not run or Fresh not found", which keeps it apart from 0, an object
    // found but not yet awake.
    int freshAwakeAtHook = -1;
    // The listener stays in place for all later loads in this test, and the count of names near
    // the end relies on that.
    SceneManager::AddSceneLoadedListener([&](const std::string& name) {
        loaded.push_back(name);
        GameObject* fresh = GameObject::Find("Fresh");
        freshAwakeAtHook = fresh ? Mover(fresh)->awoken : -1;
    });
    SceneManager::LoadScene("Second");
    EXPECT_TRUE(doomed);  // the change happens at the end of the frame
    Frames(1);
    EXPECT_EQ(loaded, (std::vector<std::string>{"Second"}));
    // The new scene's objects have had Awake by the time the hook runs, so a listener may use
    // them.
    EXPECT_EQ(freshAwakeAtHook, 1);
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "Second");
    EXPECT_EQ(SceneManager::GetActiveSceneBuildIndex(), 3);
    EXPECT_TRUE(keeper);
    EXPECT_TRUE(keeper->keepAcrossScenes());
    EXPECT_FALSE(doomed);
    ASSERT_NE(GameObject::Find("Fresh"), nullptr);
    // Keeper and Fresh. KeeperChild is not a root, and marking it kept the whole tree it belongs
    // to.
    EXPECT_EQ(world().roots().size(), 2u);

    // A scene with bad data leaves the current one running, with the error logged.
    SceneManager::LoadScene("Bad");
    Frames(1);
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "Second");
    ASSERT_NE(GameObject::Find("Fresh"), nullptr);
    ASSERT_EQ(Log::Texts(LogLevel::Error).size(), 1u);
    EXPECT_NE(
        Log::Texts(LogLevel::Error)[0].find("Bad.json: object 'Oops', components[0]: unknown component type"),
        std::string::npos);

    // By position, replacing again: the survivor stays, the scene's own objects are fresh.
    Ref<GameObject> fresh = GameObject::Find("Fresh");
    SceneManager::LoadScene(3);
    Frames(1);
    // The old Fresh is gone although an object of that name exists again, so loading the active
    // scene a second time rebuilds it.
    EXPECT_FALSE(fresh);
    EXPECT_NE(GameObject::Find("Fresh"), nullptr);
    EXPECT_TRUE(keeper);
    // Two names from three loads: the one that failed did not call the hook.
    EXPECT_EQ(loaded.size(), 2u);
    // An index outside the build list is logged by the call itself; no frame has to run first.
    SceneManager::LoadScene(99);
    EXPECT_EQ(Log::Texts(LogLevel::Error).back(), "Scene with build index 99 is not in the build list");
}

TEST_F(Scenes, BackgroundLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    LoadInline(R"({"name": "First", "objects": [{"name": "Old"}]})");
    std::vector<std::string> loaded;
    SceneManager::AddSceneLoadedListener([&](const std::string& name) { loaded.push_back(name); });
    // The load advances with the frames: below 0.9 at the call and after one frame, exactly 0.9
    // after the second.
    auto op = SceneManager::LoadSceneAsync("Second");
    op->allowSceneActivation = false;
    EXPECT_LT(op->progress, 0.9f);
    Frames(1);
    EXPECT_LT(op->progress, 0.9f);  // still loading after one frame
    EXPECT_FALSE(op->isDone);
    Frames(1);
    EXPECT_EQ(op->progress, 0.9f);
    // Further frames must not push the load past 0.9 or finish it while activation is held back;
    // the old scene stays and the hook stays silent.
    for (int i = 0; i < 10; ++i) {
        Frames(1);
        EXPECT_EQ(op->progress, 0.9f);
        EXPECT_FALSE(op->isDone);
    }
    EXPECT_NE(GameObject::Find("Old"), nullptr);
    EXPECT_TRUE(loaded.empty());
    op->allowSceneActivation = true;
    // One frame after permission is given the scenes are exchanged, progress is 1 and the hook has
    // run once.
    Frames(1);
    EXPECT_EQ(op->progress, 1.0f);
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(loaded, (std::vector<std::string>{"Second"}));
    EXPECT_EQ(GameObject::Find("Old"), nullptr);
    EXPECT_NE(GameObject::Find("Fresh"), nullptr);
}

TEST_F(Scenes, BackgroundLoadOfBadDataEndsWithoutReplacingTheScene) {
    LoadInline(R"({"name": "First", "objects": [{"name": "Old"}]})");
    auto op = SceneManager::LoadSceneAsync("Bad");
    Frames(3);
    EXPECT_TRUE(op->isDone);
    // isDone together with progress below 1 is how a failed load differs from a finished one, so
    // isDone alone does not mean success.
    EXPECT_LT(op->progress, 1.0f);
    EXPECT_NE(GameObject::Find("Old"), nullptr);
    EXPECT_EQ(Log::Texts(LogLevel::Error).size(), 1u);
    // A name that cannot be loaded still gives an operation and not null, and it too ends as done.
    // The error count is taken before this call, so it covers the bad scene alone.
    auto missing = SceneManager::LoadSceneAsync("NotThere");
    Frames(2);
    EXPECT_TRUE(missing->isDone);
    EXPECT_NE(GameObject::Find("Old"), nullptr);
}

// ---- Plain records as JSON documents ----

struct Page {
    // These defaults show which keys were absent: the JSON below gives no name, so "Home" has to
    // survive the read.
    std::string name = "Home";
    int panels = 1;
    Mode mode = Mode::Idle;
    std::vector<Waypoint> stops;
    static void Describe(Fields<Page>& f) {
        f("name", &Page::name);
        f("panels", &Page::panels);
        // Without Names the enumeration is read and written as its number, so Patrol appears as 1
        // in the dump.
        f("mode", &Page::mode);
        f("stops", &Page::stops);
    }
};

TEST_F(Scenes, PlainRecordsReadAndWriteAsJson) {
    Page p;
    std::string error;
    // Keys the record does not describe, "extra" and "unknown", are passed over here, whereas an
    // undeclared setting in a scene file is an error.
    ASSERT_TRUE(FromJson(Json::parse(R"({"panels": 3, "mode": 1, "extra": true,
        "stops": [{"name": "a", "at": [1, 2], "unknown": 0}, {}]})"),
                         p, &error))
        << error;
    EXPECT_EQ(p.name, "Home");  // missing key keeps its default
    EXPECT_EQ(p.panels, 3);
    EXPECT_EQ(p.mode, Mode::Patrol);
    ASSERT_EQ(p.stops.size(), 2u);
    EXPECT_EQ(p.stops[0].at, (Vector2{1, 2}));
    // The empty object {} still adds an item, made up wholly of defaults.
    EXPECT_EQ(p.stops[1].wait, 0.5f);

    Json out = ToJson(p);
    // Compared as text, so the order from Describe counts, and so does the number form: floats
    // keep a decimal point, as in 1.0, while the int is written as 3.
    EXPECT_EQ(out.dump(),
              R"({"name":"Home","panels":3,"mode":1,"stops":[{"name":"a","at":[1.0,2.0],"wait":0.5},)"
              R"({"name":"","at":[0.0,0.0],"wait":0.5}]})");
    Page back;
    ASSERT_TRUE(FromJson(out, back));
    // The records are compared through their JSON, as Page has no equality operator of its own.
    EXPECT_EQ(ToJson(back), out);

    Page wrong;
    EXPECT_FALSE(FromJson(Json::parse(R"({"stops": [{"wait": "soon"}]})"), wrong, &error));
    // The path starts at the record's own key, with no type name in front as there is for a
    // component.
    EXPECT_EQ(error, "stops[0].wait: expected finite number, found \"soon\"");
    EXPECT_FALSE(FromJson(Json::parse("[]"), wrong, &error));
    // error still held the previous message, so this shows that it is replaced and not added to. A
    // fault in the document itself has no path before it.
    EXPECT_EQ(error, "expected object, found []");
}

TEST_F(Scenes, WrittenObjectsLoadBackTheSame) {
    auto r =
        LoadInline(R"({"objects": [{"id": "a", "name": "A", "tag": "T", "layer": 3, "position": [1, 2, 3],
        "rotation": 30, "components": [{"type": "SceneMover", "fields": {"speed": 4, "target": "#b",
        "path": [{"name": "x"}]}}], "children": [{"id": "b", "name": "B"}]}]})");
    Json written = SceneLoader::WriteObject(r.roots[0]);
    EXPECT_EQ(written["components"][0]["fields"]["speed"], 4.0);
    EXPECT_EQ(written["components"][0]["fields"]["target"], nullptr);  // plain writes drop references
    // WriteObject gives a single object, so it is wrapped in a list to form a scene that
    // BuildScene accepts.
    Json scene = {{"name", "Again"}, {"objects", Json::array({written})}};
    auto again = SceneLoader::BuildScene(scene, "again.json");
    ASSERT_TRUE(again.ok()) << again.ErrorText();
    // Both sides come from WriteObject, so the dropped reference is null in each. The other values
    // have to match exactly, including the rotation of 30 degrees, which must come out as the same
    // number after the second load.
    EXPECT_EQ(SceneLoader::WriteObject(again.roots[0]), written);
}

}  // namespace
