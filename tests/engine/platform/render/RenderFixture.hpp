/*
 * Gives a test its own headless engine with the render and audio modules attached. SetUp first
 * clears state that outlives a single engine, such as the log, the recorded plays and the input,
 * then registers the types and builds the engine. Load turns scene text into objects and needs
 * that engine and those types in place. The free functions split packed pixels for colour checks.
 */
#pragma once
// A headless engine with the drawing and audio modules, for the platform tests.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Asset.hpp"
#include "engine/AudioListener.hpp"
#include "engine/AudioModule.hpp"
#include "engine/Engine.hpp"
#include "engine/Input.hpp"
#include "engine/Log.hpp"
#include "engine/Registry.hpp"
#include "engine/RenderModule.hpp"
#include "engine/SceneLoader.hpp"

namespace starlock_test {

class PlatformFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::Clear();
        engine::Assets::SetRoot(STARLOCK_ASSET_DIR);
        engine::Registry& r = engine::Registry::Instance();
        engine::RegisterCoreTypes(r);
        engine::RegisterRenderTypes(r);
        engine::RegisterAudioTypes(r);
        engine::AudioModule::ClearPlays();
        engine::AudioListener::Reset();
        engine::Input::Reset();
        engine::EngineConfig config;
        config.headless = true;
        eng = std::make_unique<engine::Engine>(config);
        engine::AddRenderModule(*eng);
        engine::AddAudioModule(*eng);
    }
    void TearDown() override { eng.reset(); }

    /// Builds an inline scene; fails the test on any load error.
    void Load(const std::string& json) {
        std::vector<engine::LoadError> errors;
        auto parsed = engine::SceneLoader::Parse(json, "inline", errors);
        // A failed ASSERT returns from Load alone, so the calling test carries on with its next
        // line.
        ASSERT_TRUE(parsed) << (errors.empty() ? "" : errors[0].ToString());
        auto result = engine::SceneLoader::BuildScene(*parsed, "inline");
        ASSERT_TRUE(result.ok()) << result.errors[0].ToString();
    }

    std::unique_ptr<engine::Engine> eng;
};

/// Channels of a packed 0xRRGGBBAA pixel.
inline int R(unsigned p) {
    // Red is the top byte: 0xFF0000FF gives 255 here and 0 from G and B.
    return (p >> 24) & 255;
}
inline int G(unsigned p) {
    return (p >> 16) & 255;
}
inline int B(unsigned p) {
    return (p >> 8) & 255;
}

}  // namespace starlock_test
