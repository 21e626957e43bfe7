/*
 * Gives each test its own engine: SetUp resets the static state, then creates the engine and
 * registers types and modules, and TearDown destroys it. Tests build scenes from inline JSON,
 * advance them with Step and look objects up by name. A derived fixture that overrides SetUp has
 * to call this one before it builds anything.
 */
#pragma once
// A headless engine with the modules and types framework tests need, and a clean slate of the
// process-wide state (log, preferences, event bus, shared fields).

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/GameTypes.hpp"
#include "core/World.hpp"
#include "engine/Asset.hpp"
#include "engine/AudioListener.hpp"
#include "engine/AudioModule.hpp"
#include "engine/Engine.hpp"
#include "engine/Json.hpp"
#include "engine/Log.hpp"
#include "engine/Platform.hpp"
#include "engine/PlayerPrefs.hpp"
#include "engine/Registry.hpp"
#include "engine/SceneLoader.hpp"
#include "engine/Time.hpp"
#include "engine/UI.hpp"
#include "framework/AudioManager.hpp"
#include "framework/EventDispatcher.hpp"
#include "framework/RegisterFramework.hpp"
#include "framework/UIManager.hpp"
#include "framework/UIPanel.hpp"

namespace starlock::test {

class FrameworkScene : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::Clear();
        engine::PlayerPrefs::OpenInMemory();
        ResetSharedState();
        // Set again for each test because the root is static and a test may point it elsewhere, as
        // the template singleton test does.
        engine::Assets::SetRoot(STARLOCK_ASSET_DIR);
        _engine = std::make_unique<engine::Engine>(engine::EngineConfig{});
        // Scene text names components by type, such as UIManager, so the types are registered
        // before a test can call Build.
        engine::platform::RegisterEngineTypes(engine::Registry::Instance());
        engine::RegisterAudioTypes(engine::Registry::Instance());
        RegisterFramework(engine::Registry::Instance());
        engine::AddUiModule(*_engine);
        engine::AddAudioModule(*_engine);
        engine::AudioModule::ClearPlays();
    }
    void TearDown() override { _engine.reset(); }

    /// Builds an inline scene; fails the test on load errors.
    void Build(const std::string& json) {
        auto result = engine::SceneLoader::BuildScene(engine::Json::parse(json), "inline");
        // A failed ASSERT_TRUE returns from Build only; the calling test is marked as failed but
        // keeps running.
        ASSERT_TRUE(result.ok()) << result.ErrorText();
    }
    void Step(int frames = 1, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < frames; ++i) _engine->Frame(dt);
    }
    static engine::GameObject* Find(const std::string& name) { return engine::GameObject::Find(name); }
    // Also reaches inactive objects, which the hidden-panel checks need. The first match wins
    // among equal names, and the result is null when there is none.
    static engine::GameObject* FindAny(const std::string& name) {
        engine::GameObject* found = nullptr;
        engine::World::Current()->ForEachObject([&](engine::GameObject* go) {
            if (!found && go->name == name) found = go;
        });
        return found;
    }

    std::unique_ptr<engine::Engine> _engine;
};

}  // namespace starlock::test
