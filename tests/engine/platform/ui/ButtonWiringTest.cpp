// Controls wired to behaviour operations in scene data, and clicks by object path.

#include "core/World.hpp"
#include "engine/Button.hpp"
#include "engine/Slider.hpp"
#include "engine/Toggle.hpp"
#include "engine/platform/ui/UiFixture.hpp"

namespace engine::test {
namespace {

// Runs the calls that scene data attaches to buttons, toggles and sliders, and compares them with
// what a probe component recorded. The scene text built here takes a JSON array of calls for
// PauseButton, each naming a target, a component, a method and perhaps an argument. The probe
// keeps its calls as strings in order, so one list comparison covers method, argument and
// sequence. Controls are clicked directly, by object path or at a screen position. PausePage
// starts inactive so that a click on its button can first be refused.
std::string ButtonScene(const std::string& calls) {
    return R"([
      {"id": "ui", "name": "UIController", "components": [{"type": "UiProbe"}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "RectTransform"}],
       "children": [
         {"name": "GamePage", "components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}}],
          "children": [
            {"name": "PauseButton", "components": [
               {"type": "RectTransform", "fields": {"sizeDelta": [120, 120]}}, {"type": "Image"},
               {"type": "Button", "fields": {"onClick": )" +
           calls + R"(}}]}]},
         {"name": "PausePage", "active": false, "components": [{"type": "RectTransform"}],
          "children": [{"name": "ResumeButton", "components": [{"type": "RectTransform"}, {"type": "Image"},
                                                               {"type": "Button", "fields": {"onClick": [{"target": "#ui", "component": "UiProbe", "method": "Ping"}]}}]}]}]}
    ])";
}

// One row of the table: a row that expects no recorded call also expects exactly one warning, and
// a row that expects a call expects none.
struct WiringCase {
    const char* call;      // one stored call
    const char* expected;  // recorded call, or "" for none
    bool warns;
};

TEST_F(UiTest, ButtonRunsStoredCallsWithTheirArgument) {
    // Arguments must fit the method. 3.0 is a whole number and arrives as 3, while 1.5, a string
    // or no argument at all stops OnPressRefill from running. Ping takes none, so the 7 is dropped
    // without a warning. The last three rows name a method that does not exist, a component that
    // UIController does not carry, and a null target.
    const WiringCase cases[] = {
        {R"({"target": "#ui", "component": "UiProbe", "method": "OnPressRefill", "arg": 1})",
         "OnPressRefill(1)", false},
        {R"({"target": "#ui", "component": "UiProbe", "method": "OnPressRefill", "arg": 3.0})",
         "OnPressRefill(3)", false},
        {R"({"target": "#ui", "component": "UiProbe", "method": "SetLabel", "arg": "coins"})",
         "SetLabel(coins)", false},
        {R"({"target": "#ui", "component": "UiProbe", "method": "OnToggle", "arg": true})", "OnToggle(true)",
         false},
        {R"({"target": "#ui", "component": "UiProbe", "method": "Ping"})", "Ping", false},
        {R"({"target": "#ui", "component": "UiProbe", "method": "Ping", "arg": 7})", "Ping", false},
        {R"({"target": "#ui", "component": "UiProbe", "method": "OnPressRefill", "arg": "one"})", "", true},
        {R"({"target": "#ui", "component": "UiProbe", "method": "OnPressRefill", "arg": 1.5})", "", true},
        {R"({"target": "#ui", "component": "UiProbe", "method": "OnPressRefill"})", "", true},
        {R"({"target": "#ui", "component": "UiProbe", "method": "Missing"})", "", true},
        {R"({"target": "#ui", "component": "Button", "method": "Ping"})", "", true},
        {R"({"target": null, "component": "UiProbe", "method": "Ping"})", "", true},
    };
    for (const WiringCase& c : cases) {
        SCOPED_TRACE(c.call);
        // Walks a copy of the root list, so destroying objects cannot disturb the loop.
        for (Transform* r : std::vector<Transform*>(_engine->world().roots())) Destroy(r->gameObject());
        // Ends the frame before building again, so the last case's objects, which share names and
        // the id "ui", are out of the way.
        _engine->world().EndFrame();
        // Cleared before the build, so a warning counts for this case whether it comes while
        // loading or on the click.
        Log::Clear();
        Build(ButtonScene(std::string("[") + c.call + "]"));
        Get<Button>("Canvas/GamePage/PauseButton")->Click();
        // Looked up anew in each case, since the previous probe went with its scene.
        auto* probe = Get<UiProbe>("UIController");
        std::vector<std::string> expected;
        // An empty text must leave the list empty. Pushing it would make a list of one empty
        // string, which never equals a list with no calls.
        if (*c.expected) expected.push_back(c.expected);
        EXPECT_EQ(probe->calls, expected);
        EXPECT_EQ(Log::Texts(LogLevel::Warning).size(), c.warns ? 1u : 0u);
    }
}

TEST_F(UiTest, StoredCallsRunInOrderBeforeCodeListenersAndNotWhenDisabled) {
    Build(ButtonScene(R"([{"target": "#ui", "component": "UiProbe", "method": "OnPressRefill", "arg": 1},
                          {"target": "#ui", "component": "UiProbe", "method": "Ping"}])"));
    auto* button = Get<Button>("Canvas/GamePage/PauseButton");
    auto* probe = Get<UiProbe>("UIController");
    // The listener writes to the same list as the stored calls, which makes their relative order
    // visible.
    button->AddListener([probe] { probe->calls.push_back("listener"); });
    button->Click();
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"OnPressRefill(1)", "Ping", "listener"}));
    button->interactable = false;
    button->Click();
    // Still three entries: switching the button off stops the stored calls and the code listener
    // alike.
    EXPECT_EQ(probe->calls.size(), 3u);
}

TEST_F(UiTest, ScriptClickByPathReachesTheButton) {
    Build(ButtonScene(R"([{"target": "#ui", "component": "UiProbe", "method": "OnPressRefill", "arg": 1}])"));
    auto* probe = Get<UiProbe>("UIController");
    InputScript script = Script(
        "0.0 click Canvas/GamePage/PauseButton\n"
        "0.1 click Canvas/PausePage/ResumeButton\n"
        "0.2 click Canvas/Nowhere\n");
    // Twenty frames of 1/60 s cover 0.33 s, enough to pass the last script line at 0.2 s.
    Run(20, &script);
    // The resume button's page is inactive: only the pause button's call ran.
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"OnPressRefill(1)"}));
    EXPECT_EQ(Log::Count("UI click: no active object at 'Canvas/PausePage/ResumeButton'"), 1);
    EXPECT_EQ(Log::Count("UI click: no active object at 'Canvas/Nowhere'"), 1);

    // With its page active, the path that was refused above now resolves, and the button's own
    // stored call adds Ping.
    Obj("Canvas/PausePage")->SetActive(true);
    script = Script("0 click Canvas/PausePage/ResumeButton\n");
    Run(2, &script);
    EXPECT_EQ(probe->calls.back(), "Ping");
}

TEST_F(UiTest, ToggleAndSliderPassTheirValueToStoredCalls) {
    // Neither stored call has an argument here. The control supplies its new value, which reaches
    // the probe as the method's argument.
    Build(R"([
      {"id": "ui", "name": "UIController", "components": [{"type": "UiProbe"}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "RectTransform"}],
       "children": [
         {"name": "Music", "components": [{"type": "RectTransform"}, {"type": "Image"},
            {"type": "Toggle", "fields": {"isOn": true, "onValueChanged": [{"target": "#ui", "component": "UiProbe", "method": "OnToggle"}]}}]},
         {"name": "Volume", "components": [{"type": "RectTransform", "fields": {"anchoredPosition": [0, -300], "sizeDelta": [400, 40]}}, {"type": "Image"},
            {"type": "Slider", "fields": {"value": 1, "onValueChanged": [{"target": "#ui", "component": "UiProbe", "method": "OnVolume"}]}}]}]}
    ])");
    auto* probe = Get<UiProbe>("UIController");
    Run(1);
    Get<Toggle>("Canvas/Music")->Click();
    EXPECT_FALSE(Get<Toggle>("Canvas/Music")->isOn);
    // Switches the toggle back on without running the stored call, so the list below holds just
    // the one OnToggle entry.
    Get<Toggle>("Canvas/Music")->SetIsOnWithoutNotify(true);
    // Pressing a quarter of the way along the slider (x from 760 to 1160, y centre 840).
    InputScript script = Script("0 drag 860 840 860 840 0\n");
    Run(2, &script);
    // The slider is 400 wide and centred on 960, so a press at 860 is 100 from its left edge: 100
    // / 400 = 0.25.
    EXPECT_EQ(Get<Slider>("Canvas/Volume")->value, 0.25f);
    // Press and release happen at the same point and give a single OnVolume entry: a value that
    // has not changed is not reported again.
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"OnToggle(false)", "OnVolume(0.250000)"}));
}

}  // namespace
}  // namespace engine::test
