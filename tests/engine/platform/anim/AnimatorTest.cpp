/*
 * Runs an Animator through whole engine frames and checks which state and sprite path come out,
 * then checks what the controller parser accepts and refuses. The fixture parses a JSON controller
 * and puts it on an object that also has a SpriteRenderer. Setting a parameter changes no state by
 * itself: the next frame steps the animator and takes the transition, so the tests set, run
 * frames, then expect. The log is shared by all animators and loads, so tests that count warnings
 * depend on it being cleared beforehand. The parser and loader tests at the end need no engine and
 * compare error texts and cached results instead.
 */
#include "engine/Animator.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/Engine.hpp"
#include "engine/GameObject.hpp"
#include "engine/Log.hpp"
#include "engine/Registry.hpp"
#include "engine/SpriteRenderer.hpp"
#include "engine/Time.hpp"
#include "engine/Tween.hpp"

namespace engine {
namespace {

// The character: idle and run loops, a one-shot hurt clip taken on "Hit" from any state and
// left when it has played once, and a run state while "speed" is above 0.1.
const char* kPlayer = R"({
  "parameters": [
    { "name": "Grounded", "type": "bool", "default": true },
    { "name": "Hit", "type": "trigger" },
    { "name": "speed", "type": "float" },
    { "name": "lives", "type": "int", "default": 3 }
  ],
  "states": [
    { "name": "Idle", "frames": ["sprites/player_idle_0.png", "sprites/player_idle_1.png"], "fps": 10 },
    { "name": "Run", "frames": ["sprites/player_run_0.png", "sprites/player_run_1.png",
                                "sprites/player_run_2.png"], "fps": 10 },
    { "name": "Hurt", "frames": ["sprites/player_hurt.png", "sprites/player_fall.png"], "fps": 10, "loop": false },
    { "name": "Jump", "frames": ["sprites/player_jump.png"] }
  ],
  "defaultState": "Idle",
  "transitions": [
    { "from": "Any", "to": "Hurt", "conditions": [ { "param": "Hit", "mode": "If" } ] },
    { "from": "Hurt", "to": "Idle", "hasExitTime": true, "exitTime": 1 },
    { "from": "Idle", "to": "Run", "conditions": [ { "param": "speed", "mode": "Greater", "threshold": 0.1 } ] },
    { "from": "Run", "to": "Idle", "conditions": [ { "param": "speed", "mode": "Less", "threshold": 0.1 } ] },
    { "from": "Any", "to": "Jump", "conditions": [ { "param": "Grounded", "mode": "IfNot" } ] },
    { "from": "Jump", "to": "Idle", "conditions": [ { "param": "Grounded", "mode": "If" } ] }
  ]
})";

// A parse failure is recorded together with the parser's own message, but it does not end the
// test: the null controller still goes back to the caller.
std::shared_ptr<AnimatorController> Controller(const std::string& text) {
    std::string error;
    auto c = AnimatorController::Parse(Json::parse(text), "test.controller.json", &error);
    EXPECT_TRUE(c) << error;
    return c;
}

// GoogleTest makes a new fixture for each test, so parameters and clip time start afresh. The
// fixture owns the engine alone; the three raw pointers are borrowed and are not to be used once
// TearDown has reset it.
class AnimatorTest : public ::testing::Test {
protected:
    // The order matters: the log is emptied so that warning counts start at zero, the asset root
    // is set before a sprite path can be used, and the engine exists before the first object is
    // created. The controller comes last because setting it already shows the first sprite, which
    // needs the renderer in place.
    void SetUp() override {
        Log::Clear();
        Assets::SetRoot(STARLOCK_ASSET_DIR);
        engine = std::make_unique<Engine>();
        AddTweenModule(*engine);
        go = GameObject::Create("Player");
        renderer = go->AddComponent<SpriteRenderer>();
        anim = go->AddComponent<Animator>();
        anim->SetController(Controller(kPlayer));
    }
    void TearDown() override { engine.reset(); }

    // The default step of 0.1 s is exactly one picture of a clip at 10 fps, so with kPlayer the
    // count is also the number of pictures the clip moves on.
    void Frames(int count, float dt = 0.1f) {
        for (int i = 0; i < count; ++i) engine->Frame(dt);
    }
    // Reads the path from the renderer, not from the animator, so a state change that never
    // reached the sprite would be noticed.
    std::string Shown() const { return renderer->sprite.path; }

    std::unique_ptr<Engine> engine;
    GameObject* go = nullptr;
    SpriteRenderer* renderer = nullptr;
    Animator* anim = nullptr;
};

// Idle has two pictures at 10 fps, so the clip wraps after 0.2 s and the second frame is back at
// picture 0.
TEST_F(AnimatorTest, DefaultStateLoopsItsFramesOnGameTime) {
    EXPECT_EQ(anim->CurrentState(), "Idle");
    EXPECT_EQ(Shown(), "sprites/player_idle_0.png");  // shown at once, before any frame
    Frames(1);
    EXPECT_EQ(Shown(), "sprites/player_idle_1.png");
    Frames(1);
    EXPECT_EQ(Shown(), "sprites/player_idle_0.png");
    Time::timeScale = 0;  // paused: the clip stands still
    Frames(5);
    EXPECT_EQ(Shown(), "sprites/player_idle_0.png");
    Time::timeScale = 1;
    // At half speed a 0.1 s frame adds 0.05 s to the clip. The first frame therefore leaves
    // picture 0 up and the second, at 0.1 s, brings picture 1.
    anim->speed = 0.5f;
    Frames(1);
    EXPECT_EQ(Shown(), "sprites/player_idle_0.png");
    Frames(1);
    EXPECT_EQ(Shown(), "sprites/player_idle_1.png");
}

// Follows one trigger from set to used. The frame that enters Hurt shows its first picture and
// adds no time to the new clip; the next frame is at 0.1 s and the third at 0.2 s, where exit time
// 1 (one full play of two pictures at 10 fps) leads back to Idle.
TEST_F(AnimatorTest, TriggerIsConsumedByTheTransitionThatTakesIt) {
    anim->SetTrigger("Hit");
    // GetBool also reads a trigger, and reading does not use it up.
    EXPECT_TRUE(anim->GetBool("Hit"));
    EXPECT_EQ(anim->CurrentState(), "Idle");  // transitions are taken when the animator steps
    Frames(1);
    EXPECT_EQ(anim->CurrentState(), "Hurt");
    EXPECT_EQ(Shown(), "sprites/player_hurt.png");
    EXPECT_FALSE(anim->GetBool("Hit"));
    Frames(1);
    EXPECT_EQ(Shown(), "sprites/player_fall.png");
    EXPECT_EQ(anim->CurrentState(), "Hurt");
    Frames(1);  // the clip has played once (0.2 s): back to idle by exit time
    EXPECT_EQ(anim->CurrentState(), "Idle");
    EXPECT_EQ(Shown(), "sprites/player_idle_0.png");
}

// The "Any" transition to Hurt is passed over while Hurt is the current state. Were it taken, the
// clip would begin again at player_hurt.png and the trigger would be gone.
TEST_F(AnimatorTest, AnyTransitionDoesNotRestartTheStateItWouldLeave) {
    anim->SetTrigger("Hit");
    Frames(1);
    ASSERT_EQ(anim->CurrentState(), "Hurt");
    anim->SetTrigger("Hit");  // hit again while hurt: the clip goes on
    Frames(1);
    EXPECT_EQ(Shown(), "sprites/player_fall.png");
    EXPECT_TRUE(anim->GetBool("Hit"));  // not taken, so still set
    // This frame is spent on the exit from Hurt to Idle. One frame takes one transition here, so
    // the trigger set earlier has to wait for the following frame.
    Frames(1);                          // back in idle, the waiting trigger is taken at once
    EXPECT_EQ(anim->CurrentState(), "Idle");
    Frames(1);
    EXPECT_EQ(anim->CurrentState(), "Hurt");
    EXPECT_FALSE(anim->GetBool("Hit"));
    anim->SetTrigger("Hit");
    anim->ResetTrigger("Hit");
    // Two frames finish the hurt clip and the third is spent in Idle. A trigger that had survived
    // ResetTrigger would send the animator back to Hurt in that third frame.
    Frames(3);
    EXPECT_EQ(anim->CurrentState(), "Idle");
}

// Speed stays at 2.5 through most of the test, so each return to Idle is followed by a move to Run
// one frame later, until speed drops below the 0.1 threshold.
TEST_F(AnimatorTest, BoolAndFloatParametersDriveTransitionsBothWays) {
    anim->SetFloat("speed", 2.5f);
    Frames(1);
    EXPECT_EQ(anim->CurrentState(), "Run");
    EXPECT_EQ(Shown(), "sprites/player_run_0.png");
    // Run was entered with its first picture showing, so three more steps of 0.1 s go through
    // pictures 1 and 2 and wrap to 0.
    Frames(3);
    EXPECT_EQ(Shown(), "sprites/player_run_0.png");  // three frames, looped
    anim->SetBool("Grounded", false);
    // The jump leaves from Run although no transition names that pair: the one from "Any" covers
    // it.
    Frames(1);
    EXPECT_EQ(anim->CurrentState(), "Jump");
    anim->SetBool("Grounded", true);
    Frames(1);
    EXPECT_EQ(anim->CurrentState(), "Idle");
    Frames(1);  // speed still high
    EXPECT_EQ(anim->CurrentState(), "Run");
    anim->SetFloat("speed", 0);
    Frames(1);
    EXPECT_EQ(anim->CurrentState(), "Idle");
    EXPECT_EQ(anim->GetFloat("speed"), 0.0f);
    // No transition uses this parameter and no test line sets it, so the value read is the default
    // of 3 from the controller.
    EXPECT_EQ(anim->GetInteger("lives"), 3);
}

// Makes 90 wrong calls, three in each of 30 frames, and expects three warnings: each animator
// remembers the names it has complained about.
TEST_F(AnimatorTest, UnknownOrMistypedParametersWarnOncePerName) {
    for (int i = 0; i < 30; ++i) {
        anim->SetBool("isIdel", true);  // not in this controller
        anim->SetTrigger("Standing");
        // The name exists but has another type, so the call must change nothing. Had it set the
        // trigger, the "Any" transition would have moved the animator to Hurt.
        anim->SetBool("Hit", true);  // a trigger, not a bool
        engine->Frame(0.02f);
    }
    const auto warnings = Log::Texts(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 3u);
    EXPECT_EQ(warnings[0], "Animator on 'Player': parameter 'isIdel' does not exist");
    EXPECT_EQ(warnings[1], "Animator on 'Player': parameter 'Standing' does not exist");
    EXPECT_EQ(warnings[2], "Animator on 'Player': parameter 'Hit' is a trigger, not a bool");
    EXPECT_FALSE(anim->HasParameter("isIdel"));
    EXPECT_TRUE(anim->HasParameter("Grounded"));
    // Reading an unknown name gives false and shares the same memory of warned names as the
    // setters, so the count stays at three.
    EXPECT_FALSE(anim->GetBool("isIdel"));  // already warned about
    EXPECT_EQ(Log::Texts(LogLevel::Warning).size(), 3u);
    EXPECT_EQ(anim->CurrentState(), "Idle");  // nothing was set

    // Another animator warns for itself.
    GameObject* door = GameObject::Create("Door");
    // The log still holds the three warnings about the player, so the new one is looked for at the
    // end.
    door->AddComponent<Animator>()->SetBool("isIdel", true);
    EXPECT_EQ(Log::Texts(LogLevel::Warning).back(), "Animator on 'Door': parameter 'isIdel' does not exist");
}

// One row of the condition table. The value is cast to int before it is set, so only whole numbers
// make sense there.
struct ConditionCase {
    const char* mode;
    float threshold;
    float value;
    bool taken;
};

// AnimatorTest is already a test class, so the parameter is mixed in through WithParamInterface;
// TestWithParam would bring in a second test base.
class AnimatorConditionTest : public AnimatorTest, public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(AnimatorConditionTest, NumberConditions) {
    const ConditionCase& c = GetParam();
    // The document is glued together around the mode and threshold; std::to_string turns 2 into
    // 2.000000, which is still a valid JSON number. Both states show the same sprite, so only the
    // state name can tell them apart. No defaultState is given, and the animator is expected to
    // start in A.
    const std::string text = std::string(R"({ "parameters": [ { "name": "n", "type": "int" } ],
        "states": [ { "name": "A", "frames": ["sprites/coin.png"] }, { "name": "B", "frames": ["sprites/coin.png"] } ],
        "transitions": [ { "from": "A", "to": "B",
                           "conditions": [ { "param": "n", "mode": ")") +
                             c.mode + R"(", "threshold": )" + std::to_string(c.threshold) + "} ] } ] }";
    anim->SetController(Controller(text));
    // Must follow SetController: "n" is not declared in the fixture's controller, and a new
    // controller puts parameters back to their defaults.
    anim->SetInteger("n", static_cast<int>(c.value));
    Frames(1);
    EXPECT_EQ(anim->CurrentState(), c.taken ? "B" : "A")
        << c.mode << " " << c.threshold << " with " << c.value;
}

// Each mode has one case that passes and one that does not. Greater and Less are strict: a value
// of 2 against a threshold of 2 is not taken.
INSTANTIATE_TEST_SUITE_P(
    Table, AnimatorConditionTest,
    ::testing::Values(ConditionCase{"Greater", 2, 3, true}, ConditionCase{"Greater", 2, 2, false},
                      ConditionCase{"Less", 2, 1, true}, ConditionCase{"Less", 2, 2, false},
                      ConditionCase{"Equals", 2, 2, true}, ConditionCase{"Equals", 2, 3, false},
                      ConditionCase{"NotEqual", 2, 3, true}, ConditionCase{"NotEqual", 2, 2, false}));

// A value set under the old controller does not carry over, even when the new one declares the
// same names. Play, unlike a parameter, switches state at once without a frame.
TEST_F(AnimatorTest, ParameterDefaultsComeBackWithANewController) {
    anim->SetBool("Grounded", false);
    anim->SetController(Controller(kPlayer));
    EXPECT_TRUE(anim->GetBool("Grounded"));
    EXPECT_EQ(anim->CurrentState(), "Idle");
    anim->Play("Jump");
    EXPECT_EQ(anim->CurrentState(), "Jump");
    EXPECT_EQ(anim->CurrentFramePath(), "sprites/player_jump.png");
}

// The error is compared as a whole, so rewording a parser message means changing its row. The name
// becomes part of the test's name, where GoogleTest allows only letters, digits and underscores
// and wants no duplicates.
struct BadDoc {
    const char* name;
    const char* json;
    const char* error;
};

class AnimatorControllerParseTest : public ::testing::TestWithParam<BadDoc> {};

// Each document is valid JSON, so what is refused is its content. The path given to Parse serves
// as the prefix of the message; the test creates no such file.
TEST_P(AnimatorControllerParseTest, SaysWhereAndWhat) {
    std::string error;
    auto c = AnimatorController::Parse(Json::parse(GetParam().json), "anim/Bad.controller.json", &error);
    EXPECT_FALSE(c);
    EXPECT_EQ(error, GetParam().error);
}

// Messages follow one pattern: file, place within the document with list indexes, what was
// expected, what was found. Several states have no frames, yet the error named is a different one.
INSTANTIATE_TEST_SUITE_P(
    Table, AnimatorControllerParseTest,
    ::testing::Values(
        BadDoc{
            "unknown_type", R"({"parameters": [{"name": "Hit", "type": "trig"}]})",
            "anim/Bad.controller.json: parameters[0].type: expected one of bool, int, float, trigger (or its "
            "number), found \"trig\""},
        BadDoc{"unknown_state", R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B"}]})",
               "anim/Bad.controller.json: transitions[0].to: expected the name of a state, found \"B\""},
        BadDoc{
            "unknown_param",
            R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A",
                   "conditions": [{"param": "x", "mode": "If"}]}]})",
            "anim/Bad.controller.json: transitions[0].conditions[0].param: expected the name of a parameter, "
            "found \"x\""},
        BadDoc{
            "mode_for_type",
            R"({"parameters": [{"name": "n", "type": "int"}], "states": [{"name": "A"}],
                   "transitions": [{"from": "A", "to": "A", "conditions": [{"param": "n", "mode": "If"}]}]})",
            "anim/Bad.controller.json: transitions[0].conditions[0].mode: expected Greater, Less, Equals or "
            "NotEqual for a number parameter, found \"If\""},
        BadDoc{"zero_fps", R"({"states": [{"name": "A", "fps": 0}]})",
               "anim/Bad.controller.json: states[0].fps: expected a number above 0, found 0"},
        BadDoc{"any_without_conditions",
               R"({"states": [{"name": "A"}], "transitions": [{"from": "Any", "to": "A"}]})",
               "anim/Bad.controller.json: transitions[0]: expected conditions or an exit time on a "
               "transition from "
               "\"Any\", found {\"from\":\"Any\",\"to\":\"A\"}"},
        BadDoc{
            "unknown_key", R"({"state": []})",
            "anim/Bad.controller.json: state: expected a declared setting (parameters, states, defaultState, "
            "transitions), found \"state\""},
        BadDoc{"wrong_kind", R"({"states": [{"name": "A", "loop": 1}]})",
               "anim/Bad.controller.json: states[0].loop: expected bool, found 1"}),
    [](const auto& info) { return std::string(info.param.name); });

// Goes through the asset loader instead of calling Parse. The cache is cleared first so that
// results come from the files written here.
TEST(AnimatorLoaderTest, LoadsAFileAndReplacesABrokenOneWithAnEmptyController) {
    Log::Clear();
    Assets::ClearCache();
    RegisterAnimatorTypes(Registry::Instance());
    EXPECT_NE(Registry::Instance().Find("Animator"), nullptr);
    const auto dir = std::filesystem::temp_directory_path() / "starlock_anim_test";
    std::filesystem::create_directories(dir);
    {
        // The stream is a temporary, so the file is flushed and closed at the end of the statement
        // and is complete before it is loaded.
        std::ofstream(dir / "Door.controller.json")
            << R"({"parameters": [{"name": "OpenDoor", "type": "bool"}],
                   "states": [{"name": "Closed", "frames": ["sprites/door_closed.png"]},
                              {"name": "Open", "frames": ["sprites/door_open.png"]}],
                   "transitions": [{"from": "Closed", "to": "Open",
                                    "conditions": [{"param": "OpenDoor", "mode": "If"}]}]})";
        std::ofstream(dir / "Broken.controller.json") << "{ not json";
    }
    auto door = Asset<AnimatorController>::Load((dir / "Door.controller.json").string());
    ASSERT_TRUE(door);
    // The result is the parameter's position in the list, so 0 here means found and first.
    EXPECT_EQ(door->FindParameter("OpenDoor"), 0);
    EXPECT_EQ(door->states.size(), 2u);
    EXPECT_TRUE(Log::Texts(LogLevel::Warning).empty());

    auto broken = Asset<AnimatorController>::Load((dir / "Broken.controller.json").string());
    auto again = Asset<AnimatorController>::Load((dir / "Broken.controller.json").string());
    ASSERT_TRUE(broken);
    EXPECT_TRUE(broken->states.empty());
    EXPECT_EQ(broken.get(), again.get());
    ASSERT_EQ(Log::Texts(LogLevel::Warning).size(), 1u);
    EXPECT_NE(Log::Texts(LogLevel::Warning)[0].find("Broken.controller.json: not valid JSON"),
              std::string::npos);

    // Nesting without end inside one value is refused while parsing, never walked.
    std::ofstream(dir / "Deep.controller.json")
        << R"({"parameters": [{"name": "x", "type": "Float", "default": )" << std::string(100000, '[') << "0"
        << std::string(100000, ']') << "}]}";
    // The warning about the broken file would otherwise be counted with the next one.
    Log::Clear();
    auto deep = Asset<AnimatorController>::Load((dir / "Deep.controller.json").string());
    ASSERT_TRUE(deep);
    EXPECT_TRUE(deep->states.empty());
    ASSERT_EQ(Log::Texts(LogLevel::Warning).size(), 1u);
    EXPECT_NE(Log::Texts(LogLevel::Warning)[0].find("nest deeper than 64 levels"), std::string::npos);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace engine
