#pragma once
// Shared set-up of the UI tests: a fresh headless engine with the UI module, and helpers to
// build small inline scenes and to drive the pointer through the input script.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.hpp"
#include "engine/Engine.hpp"
#include "engine/EventSystem.hpp"
#include "engine/Fields.hpp"
#include "engine/Input.hpp"
#include "engine/InputScript.hpp"
#include "engine/Log.hpp"
#include "engine/Registry.hpp"
#include "engine/SceneLoader.hpp"
#include "engine/Time.hpp"
#include "engine/UI.hpp"

namespace engine::test {

/// A behaviour whose declared operations record how they were called.
class UiProbe final : public Behaviour {
public:
    static void Describe(Fields<UiProbe>& f) {
        f.Method("Ping", &UiProbe::Ping);
        f.Method("OnPressRefill", &UiProbe::OnPressRefill);
        f.Method("SetLabel", &UiProbe::SetLabel);
        f.Method("OnToggle", &UiProbe::OnToggle);
        f.Method("OnVolume", &UiProbe::OnVolume);
    }
    void Ping() { calls.push_back("Ping"); }
    void OnPressRefill(int n) { calls.push_back("OnPressRefill(" + std::to_string(n) + ")"); }
    void SetLabel(std::string s) { calls.push_back("SetLabel(" + s + ")"); }
    void OnToggle(bool on) { calls.push_back(std::string("OnToggle(") + (on ? "true" : "false") + ")"); }
    void OnVolume(float v) { calls.push_back("OnVolume(" + std::to_string(v) + ")"); }
    std::vector<std::string> calls;
};

class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::Clear();
        _engine = std::make_unique<Engine>(Config());
        AddUiModule(*_engine);
        RegisterUiTypes(Registry::Instance());
        Registry::Instance().Register<UiProbe>("UiProbe");
    }
    void TearDown() override {
        _engine.reset();
        Input::Reset();
    }
    virtual EngineConfig Config() { return {}; }

    /// Builds an inline scene {"objects": [...]} and fails the test on load errors.
    void Build(const std::string& objects) {
        auto scene = Json::parse(R"({"name": "inline", "objects": )" + objects + "}");
        LoadResult r = SceneLoader::BuildScene(scene, "inline");
        ASSERT_TRUE(r.ok()) << r.ErrorText();
    }
    /// Runs frames of 1/60 s, feeding the script (if any) before each as the headless runner does.
    /// Script times count from the call.
    void Run(int frames, InputScript* script = nullptr) {
        const double start = Time::realtimeSinceStartup;
        for (int i = 0; i < frames; ++i) {
            if (script) script->Apply(Time::realtimeSinceStartup - start);
            _engine->Frame(1.0f / 60.0f);
        }
    }
    InputScript Script(const std::string& text) {
        InputScript s;
        std::string error;
        EXPECT_TRUE(s.Parse(text, &error)) << error;
        return s;
    }
    static GameObject* Obj(const std::string& path) { return EventSystem::FindByPath(path); }
    template <class T>
    static T* Get(const std::string& path) {
        GameObject* go = Obj(path);
        EXPECT_NE(go, nullptr) << path;
        return go ? go->GetComponent<T>() : nullptr;
    }
    static std::string NameAt(Vector2 p) {
        GameObject* go = EventSystem::Raycast(p);
        return go ? go->name : "(none)";
    }

    std::unique_ptr<Engine> _engine;
};

}  // namespace engine::test
