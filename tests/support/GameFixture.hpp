#pragma once
// A headless engine with every module and game type, a clean slate of the process-wide state
// the game shares (log, preferences, event bus, the level attempt, the score and coin counts,
// the sound manager's mix window, the facade's reward switch, the lives store's run, input),
// and helpers to build and load scenes, run frames and find objects.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/GameTypes.hpp"
#include "core/World.hpp"
#include "engine/AnalyticsSink.hpp"
#include "engine/Animator.hpp"
#include "engine/Application.hpp"
#include "engine/Asset.hpp"
#include "engine/AudioModule.hpp"
#include "engine/Engine.hpp"
#include "engine/Input.hpp"
#include "engine/Json.hpp"
#include "engine/LivesStore.hpp"
#include "engine/Log.hpp"
#include "engine/Platform.hpp"
#include "engine/PlayerPrefs.hpp"
#include "engine/Registry.hpp"
#include "engine/RemoteConfig.hpp"
#include "engine/Runner.hpp"
#include "engine/SceneLoader.hpp"
#include "engine/SceneManager.hpp"
#include "engine/Services.hpp"
#include "engine/Time.hpp"
#include "engine/Tween.hpp"
#include "framework/AudioManager.hpp"
#include "framework/EventDispatcher.hpp"
#include "framework/LoadingSceneManager.hpp"
#include "framework/UIManager.hpp"
#include "level/HealthManager.hpp"
#include "level/LevelManager.hpp"
#include "level/PlayerController.hpp"
#include "meta/NumberOfCoins.hpp"
#include "meta/ScoreManager.hpp"
#include "services/API.hpp"
#include "support/SceneFixture.hpp"

namespace starlock::test {

class GameFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        engine::Log::Clear();
        engine::PlayerPrefs::OpenInMemory();
        engine::PlayerPrefs::DeleteAll();
        ResetSharedState();
        engine::Assets::SetRoot(STARLOCK_ASSET_DIR);
        engine::EngineConfig config;
        config.assetRoot = STARLOCK_ASSET_DIR;
        _engine = std::make_unique<engine::Engine>(config);
        engine::SceneManager::Reset();
        engine::SceneManager::ClearSceneLoadedListeners();
        engine::SceneManager::SetBuildList({"Splash", "Main_Menu", "LoadingScreen", "Level_1", "Level_2"});
        engine::Registry& registry = engine::Registry::Instance();
        engine::platform::RegisterEngineTypes(registry);
        engine::RegisterAnimatorTypes(registry);
        engine::RegisterServiceSdkTypes(registry);
        RegisterGameTypes(registry);
        engine::RunnerOptions options;
        options.headless = true;
        engine::platform::InstallModules(*_engine, options);
        engine::AudioModule::ClearPlays();
    }
    void TearDown() override {
        _engine.reset();
        engine::Input::Reset();
        API::testRewardResult.reset();
        // A scene load asked for by the test must not reach the next one.
        LoadingSceneManager::ResetForTests();
    }

    /// The game's own build list (every level in assets/scenes.json) instead of the short one the
    /// fixture starts with, for tests that play the later levels.
    static void UseGameBuildList() { EXPECT_TRUE(engine::SceneManager::LoadBuildList()); }

    /// A fresh engine and clean shared state, for each case of a table.
    void Fresh() {
        TearDown();
        SetUp();
    }

    // ---- Scenes ----
    /// Builds inline scene text into the running world; fails the test on load errors.
    void Build(const std::string& json) {
        auto result = engine::SceneLoader::BuildScene(engine::Json::parse(json), "inline");
        ASSERT_TRUE(result.ok()) << result.ErrorText();
    }
    /// Loads a scene file of the asset folder (or a path) as the active scene.
    void Load(const std::string& nameOrPath) {
        std::string error;
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow(nameOrPath, &error)) << error;
    }
    /// Loads inline scene text as the active scene (its "name" becomes the active scene's name).
    void LoadAsScene(const std::string& json) {
        const auto file = _dir / "scene.json";
        testsupport::WriteFile(file, json);
        std::string error;
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow(file.string(), &error)) << error;
    }
    /// Loads a scene of the build list (assets/scenes/<name>.json).
    void LoadBuildScene(const std::string& name) {
        std::string error;
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow(name, &error)) << error;
    }
    /// A level made of the level template, the player on a floor and `extra` objects (a JSON
    /// list body, may be empty). `setup` is the SetupLevel override body.
    static std::string LevelText(const std::string& setup, const std::string& extra = "",
                                 const std::string& player = "{}") {
        return R"({"name": "tests/Inline", "objects": [
            {"template": "templates/Level.json", "overrides": {"SetupLevel:SetupLevel": )" +
               setup + R"(}},
            {"template": "templates/Player.json", "position": [0, -3.77], "overrides": {"PlayerController": )" +
               player + R"(}},
            {"name": "Floor", "layer": 9, "position": [0, -4.9],
             "components": [{"type": "BoxCollider2D", "fields": {"size": [19.2, 1]}}]})" +
               (extra.empty() ? std::string() : ", " + extra) + "]}";
    }
    /// The sound manager object with every effect the game plays.
    static std::string AudioObject() {
        std::string sounds;
        for (const char* s :
             {"button", "star", "InDoor", "Victory", "TargetDisplay", "checkPoint", "dameSfx"}) {
            if (!sounds.empty()) sounds += ",";
            sounds += std::string(R"({"name": ")") + s + R"(", "clips": ["sounds/)" + s + R"(.wav"]})";
        }
        return R"({"id": "audio", "name": "Audio", "components": [{"type": "AudioSource", "fields": {"playOnAwake": false}},
                  {"type": "AudioManager", "fields": {"sounds": [)" +
               sounds + R"(]}}]})";
    }

    /// Every hit counts for the rest of this level load: no grace window after a hit (the level
    /// template gives one), for tests of what a hit or a run of hits does on its own.
    static void EveryHitCounts() {
        if (HealthManager* health = HealthManager::Instance()) health->hitGraceTime = 0;
    }

    // ---- Frames ----
    void Frame() { _engine->Frame(kFrame); }
    void Step(int frames = 1, float dt = kFrame) {
        for (int i = 0; i < frames; ++i) _engine->Frame(dt);
    }
    /// Clicks the UI control at `path` (a scene path) and runs the frame that reads it.
    void Click(const std::string& path) {
        engine::PointerAction a;
        a.kind = engine::PointerAction::Kind::Click;
        a.uiPath = path;
        engine::Input::QueuePointer(a);
        Frame();
    }
    /// Presses and releases a key, a frame each.
    void Tap(engine::KeyCode key) {
        engine::Input::SetKey(key, true);
        Frame();
        engine::Input::SetKey(key, false);
        Frame();
    }
    /// Runs frames of 1/60 s until `seconds` of frame time have passed since the call.
    void RunFor(float seconds) {
        const int frames = static_cast<int>(seconds / kFrame + 0.5f);
        for (int i = 0; i < frames; ++i) _engine->Frame(kFrame);
    }
    /// Runs whole frames of 1/60 s until `seconds` of game time have passed.
    void StepSeconds(double seconds) { Step(static_cast<int>(seconds * 60.0 + 0.5)); }
    /// Runs frames until the game time reaches `seconds` (frame start time).
    void RunUntil(double seconds) {
        while (engine::Time::time + kFrame <= seconds + 1e-6) _engine->Frame(kFrame);
    }

    // ---- Finding things ----
    template <class T>
    T* Find() const {
        return engine::FindObjectOfType<T>(true);
    }
    static engine::GameObject* Find(const std::string& name) { return engine::GameObject::Find(name); }
    engine::GameObject* Object(const std::string& name) const { return engine::GameObject::Find(name); }
    /// The first object of that name, active or not.
    static engine::GameObject* FindAny(const std::string& name) {
        engine::GameObject* found = nullptr;
        engine::World::Current()->ForEachObject([&](engine::GameObject* go) {
            if (!found && go->name == name && !go->IsDestroying()) found = go;
        });
        return found;
    }
    LevelManager* Level() const { return Find<LevelManager>(); }
    PlayerController* Player() const { return Find<PlayerController>(); }
    std::string Page() const {
        UIManager* ui = Find<UIManager>();
        return ui ? ui->GetCurrentPage() : std::string("<no UIManager>");
    }
    /// How often a sound name was played through the sound manager's clips.
    static int Plays(const std::string& sound) {
        return engine::AudioModule::PlayCount("sounds/" + sound + ".wav");
    }

    std::unique_ptr<engine::Engine> _engine;
    testsupport::TempDir _tmp;
    std::filesystem::path _dir = _tmp.path();
};

}  // namespace starlock::test
