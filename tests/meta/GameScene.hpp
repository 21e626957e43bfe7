#pragma once
// A headless engine with every module and game type, and a clean slate of the process-wide
// state the level, the star pickups and the victory page share (log, preferences, event bus,
// the level attempt, the score and coin counts, the facade's reward switch).

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/GameTypes.hpp"
#include "engine/Asset.hpp"
#include "engine/AudioModule.hpp"
#include "engine/Engine.hpp"
#include "engine/Json.hpp"
#include "engine/Log.hpp"
#include "engine/Platform.hpp"
#include "engine/PlayerPrefs.hpp"
#include "engine/Registry.hpp"
#include "engine/Runner.hpp"
#include "engine/SceneLoader.hpp"
#include "engine/SceneManager.hpp"
#include "engine/Services.hpp"
#include "engine/Time.hpp"
#include "engine/Tween.hpp"
#include "framework/AudioManager.hpp"
#include "framework/EventDispatcher.hpp"
#include "level/LevelManager.hpp"
#include "meta/NumberOfCoins.hpp"
#include "meta/ScoreManager.hpp"
#include "services/API.hpp"
#include "support/SceneFixture.hpp"

namespace starlock::test {

class GameScene : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::Clear();
        engine::PlayerPrefs::OpenInMemory();
        engine::PlayerPrefs::DeleteAll();
        EventDispatcher::ClearAllListener();
        LevelManager::ResetAttempt();
        LevelManager::checkRespawn = false;
        LevelManager::timeSave = 0;
        ScoreManager::score = 0;
        NumberOfCoins::score = 0;
        AudioManager::mixBuffer.clear();
        API::testRewardResult.reset();
        engine::Assets::SetRoot(STARLOCK_ASSET_DIR);
        engine::EngineConfig config;
        config.assetRoot = STARLOCK_ASSET_DIR;
        _engine = std::make_unique<engine::Engine>(config);
        engine::SceneManager::Reset();
        engine::SceneManager::ClearSceneLoadedListeners();
        engine::SceneManager::SetBuildList({"Splash", "Main_Menu", "LoadingScreen", "Level_1", "Level_2"});
        engine::platform::RegisterEngineTypes(engine::Registry::Instance());
        engine::RegisterServiceSdkTypes(engine::Registry::Instance());
        RegisterGameTypes(engine::Registry::Instance());
        engine::RunnerOptions options;
        options.headless = true;
        engine::platform::InstallModules(*_engine, options);
        engine::AudioModule::ClearPlays();
    }
    void TearDown() override {
        _engine.reset();
        API::testRewardResult.reset();
    }

    /// Builds an inline scene into the running world; fails the test on load errors.
    void Build(const std::string& json) {
        auto result = engine::SceneLoader::BuildScene(engine::Json::parse(json), "inline");
        ASSERT_TRUE(result.ok()) << result.ErrorText();
    }
    /// Loads a scene as the active one (its "name" becomes the active scene's name).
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
    void Step(int frames = 1, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < frames; ++i) _engine->Frame(dt);
    }
    /// Runs whole frames of 1/60 s until `seconds` of game time have passed.
    void StepSeconds(double seconds) { Step(static_cast<int>(seconds * 60.0 + 0.5)); }

    static engine::GameObject* Find(const std::string& name) { return engine::GameObject::Find(name); }
    /// The first object of that name, active or not.
    static engine::GameObject* FindAny(const std::string& name) {
        engine::GameObject* found = nullptr;
        engine::World::Current()->ForEachObject([&](engine::GameObject* go) {
            if (!found && go->name == name && !go->IsDestroying()) found = go;
        });
        return found;
    }
    /// How often a sound name was played through the sound manager's clips.
    static int Plays(const std::string& sound) {
        return engine::AudioModule::PlayCount("sounds/" + sound + ".wav");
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

    std::unique_ptr<engine::Engine> _engine;
    testsupport::TempDir _tmp;
    std::filesystem::path _dir = _tmp.path();
};

}  // namespace starlock::test
