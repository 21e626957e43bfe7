/*
 * Feeds SDL events to the input translator and checks what the engine's Input reports after a
 * frame. Most events are made by hand; one test lets a virtual gamepad send them through SDL's own
 * queue. Events go to Handle first, then a frame runs, and only then are keys, axes and pointer
 * actions read. The translator remembers which keys and pad controls are held, so a test that runs
 * several cases has to release them itself. The recorder's text form and the parser for pad
 * scripts are covered too.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "engine/Input.hpp"
#include "engine/InputScript.hpp"
#include "engine/src/platform/input/SdlInput.hpp"
#include "engine/src/platform/window/VirtualGamepad.hpp"
#include "tests/engine/platform/render/RenderFixture.hpp"

using namespace engine;
using namespace starlock_test;

namespace {

// Zeroing the event leaves key.repeat at 0, so this counts as a real press and not as auto-repeat.
SDL_Event Key(SDL_Scancode code, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = code;
    return e;
}
// The default pad number is shared with Button and with the removal event further down, so that
// they all speak of one device.
SDL_Event Stick(int axis, int value, int pad = 7) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = pad;
    e.caxis.axis = static_cast<Uint8>(axis);
    e.caxis.value = static_cast<Sint16>(value);
    return e;
}
SDL_Event Button(int button, bool down, int pad = 7) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = pad;
    e.cbutton.button = static_cast<Uint8>(button);
    return e;
}

}  // namespace

class WindowInputTest : public PlatformFixture {
protected:
    // GoogleTest builds a new fixture for each test, so no held key or stick passes from one test
    // to the next.
    input::SdlInput input;
};

TEST_F(WindowInputTest, KeysAndGamepadAddUpOnTheAxes) {
    struct Case {
        std::vector<SDL_Scancode> keys;
        int stickX, stickY;
        float horizontal, vertical;
    };
    // The outer three quarters of the travel are stretched to 0..1: (0.5 - 0.25) / 0.75 = 0.333.
    const float third = (0.5f - 0.25f) / 0.75f;  // half a stick past the dead zone
    // Keys and stick are added, then clamped. Left with half a stick to the right gives -1 + 0.333
    // = -0.667; A and D cancel, which leaves the stick's -1. A stick at 4000 / 32768 = 0.12 is
    // inside the 0.25 dead zone.
    const Case cases[] = {
        {{}, 16384, 0, third, 0},
        {{}, 4000, -4000, 0, 0},  // inside the dead zone
        {{SDL_SCANCODE_LEFT}, 16384, 0, -1 + third, 0},
        {{SDL_SCANCODE_RIGHT}, 32767, 0, 1, 0},  // clamped
        {{SDL_SCANCODE_A, SDL_SCANCODE_D}, -32768, 0, -1, 0},
        {{SDL_SCANCODE_W}, 0, 16384, 0, 1 - third},  // the stick's y points down; up is +
        {{}, 0, -32768, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.horizontal);
        Input::Reset();
        for (SDL_Scancode k : c.keys) input.Handle(Key(k, true));
        // Both axes are sent in each case, even when 0, so they replace the values left by the
        // case before.
        input.Handle(Stick(SDL_CONTROLLER_AXIS_LEFTX, c.stickX));
        input.Handle(Stick(SDL_CONTROLLER_AXIS_LEFTY, c.stickY));
        eng->Frame(0.016f);
        EXPECT_NEAR(Input::GetAxisRaw("Horizontal"), c.horizontal, 1e-3f);
        EXPECT_NEAR(Input::GetAxisRaw("Vertical"), c.vertical, 1e-3f);
        // Input::Reset does not reach the translator, so its keys are let go here; a held key
        // would otherwise add to the next case.
        for (SDL_Scancode k : c.keys) input.Handle(Key(k, false));
    }
}

TEST_F(WindowInputTest, DpadOverridesTheStickAndAPadGoingAwayReleasesIt) {
    input.Handle(Stick(SDL_CONTROLLER_AXIS_LEFTX, -32768));
    input.Handle(Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true));
    eng->Frame(0.016f);
    // The stick says -1 and the pad's arrow +1. Adding them would give 0, so a result of 1 shows
    // that the arrow wins.
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 1);
    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    // Must match the pad number of the events above. Going away has to drop the stick as well as
    // the arrow, or the axis would fall back to -1.
    removed.cdevice.which = 7;
    input.Handle(removed);
    eng->Frame(0.016f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 0);
}

TEST_F(WindowInputTest, ButtonsAndBackKeyShareKeysWithTheKeyboard) {
    input.Handle(Button(SDL_CONTROLLER_BUTTON_A, true));
    eng->Frame(0.016f);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::JoystickButton0));
    // One pad button drives two key codes: its own and the keyboard key it stands in for.
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    // The order matters: with the keyboard holding Space before the pad lets go, Space has no
    // moment without a holder. Only the joystick key may report a release.
    input.Handle(Key(SDL_SCANCODE_SPACE, true));  // the keyboard holds Space too
    input.Handle(Button(SDL_CONTROLLER_BUTTON_A, false));
    eng->Frame(0.016f);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::JoystickButton0));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));

    input.Handle(Button(SDL_CONTROLLER_BUTTON_START, true));
    eng->Frame(0.016f);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::JoystickButton7));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    input.Handle(Key(SDL_SCANCODE_AC_BACK, true));  // the back key joins before start lets go
    input.Handle(Button(SDL_CONTROLLER_BUTTON_START, false));
    eng->Frame(0.016f);
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::JoystickButton7));
    // The last holder lets go, and only now does Escape report a release.
    input.Handle(Key(SDL_SCANCODE_AC_BACK, false));
    eng->Frame(0.016f);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
}

TEST_F(WindowInputTest, ChangesAreReportedForTheRecorder) {
    std::vector<std::string> lines;
    input.onChange = [&](const InputEvent& e) {
        // The event arrives as const, so a copy takes the time that the text line needs.
        InputEvent stamped = e;
        stamped.time = 1.5;
        lines.push_back(InputScript::Format(stamped));
    };
    input.Handle(Key(SDL_SCANCODE_RIGHT, true));
    SDL_Event repeat = Key(SDL_SCANCODE_RIGHT, true);
    repeat.key.repeat = 1;
    input.Handle(repeat);  // auto-repeat is not a change
    input.Handle(Stick(SDL_CONTROLLER_AXIS_LEFTX, -32768));
    input.Handle(Key(SDL_SCANCODE_RIGHT, false));
    // Four events went in, and the repeat must add no line. The count is asserted before the lines
    // are read back.
    ASSERT_EQ(lines.size(), 3u);
    // What the recorder writes reads back as the same events.
    InputScript script;
    std::string text, error;
    for (auto& l : lines) text += l + "\n";
    ASSERT_TRUE(script.Parse(text, &error)) << error << "\n" << text;
    ASSERT_EQ(script.events().size(), 3u);
    EXPECT_EQ(script.events()[0].kind, InputEvent::Kind::Down);
    EXPECT_EQ(script.events()[0].key, KeyCode::RightArrow);
    EXPECT_EQ(script.events()[1].kind, InputEvent::Kind::Axis);
    // The full left stick, -32768, comes back from the text as -1.
    EXPECT_FLOAT_EQ(script.events()[1].value, -1);
    EXPECT_DOUBLE_EQ(script.events()[2].time, 1.5);
}

TEST_F(WindowInputTest, MouseAndTouchBecomeReferencePixels) {
    // A 960x540 window: the reference screen at half size, no bars.
    input.SetViewport(0.5f, 0, 0, 960, 540);
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    // Dividing by the scale of 0.5 turns (480, 100) into (960, 200).
    down.button.x = 480;
    down.button.y = 100;
    input.Handle(down);
    SDL_Event finger{};
    finger.type = SDL_FINGERMOTION;
    // SDL gives finger positions as fractions of the window: 0.25 * 960 = 240 and 0.5 * 540 = 270,
    // which the scale turns into (480, 540).
    finger.tfinger.x = 0.25f;
    finger.tfinger.y = 0.5f;
    input.Handle(finger);
    // Same as the mouse press but for its source, so if it were let through there would be a third
    // action.
    SDL_Event touchMouse = down;
    touchMouse.button.which = SDL_TOUCH_MOUSEID;  // SDL's copy of a touch: ignored
    input.Handle(touchMouse);
    input.FlushPointer();
    eng->Frame(0.016f);
    const auto& actions = Input::PointerActions();
    ASSERT_EQ(actions.size(), 2u);
    EXPECT_EQ(actions[0].kind, PointerAction::Kind::Down);
    EXPECT_FLOAT_EQ(actions[0].screen.x, 960);
    EXPECT_FLOAT_EQ(actions[0].screen.y, 200);
    EXPECT_EQ(actions[1].kind, PointerAction::Kind::Move);
    EXPECT_FLOAT_EQ(actions[1].screen.x, 480);
    EXPECT_FLOAT_EQ(actions[1].screen.y, 540);
}

// --virtual-gamepad: a pad script played through SDL's own controller path (device added,
// mapping, button and axis events), as the window reads it.
TEST_F(WindowInputTest, VirtualGamepadPlaysThroughSdlsControllerEvents) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    const std::string file = ::testing::TempDir() + "/virtual-pad.txt";
    {
        // The inner block closes the stream, so the whole script is on disk before Attach reads
        // it.
        std::ofstream out(file);
        out << "0.0 tap a\n"
               "0.5 axis leftx 1\n"
               "0.6 scene Level_1\n"  // no such scene here: what follows never plays
               "0.0 press start\n";
    }
    {
        // Lives in its own block because its end is part of the test: leaving the block unplugs
        // the pad.
        window::VirtualGamepad pad;
        std::string error;
        ASSERT_TRUE(pad.Attach(file, &error)) << error;
        // One turn of a window loop: the script acts for the given time and scene, SDL's queue is
        // drained into the translator, and then the engine steps.
        auto frame = [&](double now) {
            pad.Apply(now, "Main_Menu");
            SDL_Event e;
            while (SDL_PollEvent(&e)) input.Handle(e);
            eng->Frame(0.016f);
        };
        frame(0);  // SDL announces the pad; the window opens it as a controller
        frame(0.05);
        EXPECT_TRUE(Input::GetKeyDown(KeyCode::JoystickButton0)) << "south";
        frame(0.2);
        EXPECT_TRUE(Input::GetKeyUp(KeyCode::JoystickButton0));
        frame(0.5);
        // Asks for the gamepad's share of the axis alone, without the keyboard's.
        EXPECT_FLOAT_EQ(Input::GetAxisSource("Horizontal", "gamepad"), 1);
        // By 5 s the script has long reached its scene line at 0.6. The scene passed in is still
        // Main_Menu, so the start press after it is held back and the script is not finished.
        frame(5);
        EXPECT_FALSE(Input::GetKey(KeyCode::JoystickButton7)) << "waits for its scene";
        EXPECT_FALSE(pad.Finished());
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) input.Handle(e);  // unplugged
    eng->Frame(0.016f);
    // The script never moved the stick back, so the 0 comes from the pad being removed.
    EXPECT_FLOAT_EQ(Input::GetAxisSource("Horizontal", "gamepad"), 0);
    // Pairs with the SDL_InitSubSystem call above, as SDL counts the users of a subsystem.
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

TEST_F(WindowInputTest, VirtualGamepadScriptErrorsNameTheLine) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"0 tap a\n1 press jump\n", "line 2: 'jump' is not a button"},
        {"0 axis leftx 2\n", "line 1: axis leftx needs a value in -1..1"},
        {"1 tap a\n0.5 tap b\n", "line 2: times go backwards"},
        {"x tap a\n", "line 1: 'x' is not a time"},
        {"0 wave a\n", "line 1: unknown command 'wave'"},
        {"0 tap a b\n", "line 1: unexpected 'b'"},
    };
    for (const auto& c : cases) {
        std::vector<window::VirtualGamepad::Event> events;
        std::string error;
        EXPECT_FALSE(window::VirtualGamepad::Parse(c.text, events, &error)) << c.text;
        // rfind from position 0 matches only at the very start, so the message has to begin with
        // the expected text but may go on after it.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
    // A tap's release takes its place in time; a scene line starts the clock again.
    std::vector<window::VirtualGamepad::Event> events;
    std::string error;
    ASSERT_TRUE(window::VirtualGamepad::Parse("0 tap a\n0.05 press b\n0 scene L\n0 tap x\n", events, &error))
        << error;
    // A tap counts twice, as press and release: 2 + 1 + 1 + 2 = 6. The release of a comes after
    // the press of b at 0.05, although its line was written first, and still before the scene
    // event.
    ASSERT_EQ(events.size(), 6u);
    EXPECT_EQ(events[1].control, SDL_CONTROLLER_BUTTON_B);
    EXPECT_EQ(events[2].kind, window::VirtualGamepad::Event::Kind::Release);
    EXPECT_EQ(events[3].kind, window::VirtualGamepad::Event::Kind::Scene);
}
