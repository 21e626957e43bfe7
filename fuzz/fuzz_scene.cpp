// A scene file from outside: parsed, built into a world with the engine's component types, run
// for a few frames and torn down. Load errors are fine; crashes, hangs and leaks are not.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/Physics2D.hpp"
#include "engine/Platform.hpp"
#include "engine/PlayerPrefs.hpp"
#include "engine/Registry.hpp"
#include "engine/Runner.hpp"
#include "engine/SceneLoader.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool once = [] {
        engine::Log::SetEcho(false);
        engine::PlayerPrefs::OpenInMemory();
        engine::platform::RegisterEngineTypes(engine::Registry::Instance());
        return true;
    }();
    (void)once;
    engine::Log::Clear();
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::EngineConfig config;
    config.headless = true;
    engine::Engine eng(config);
    engine::RunnerOptions options;
    options.headless = true;
    engine::platform::InstallModules(eng, options);
    std::vector<engine::LoadError> errors;
    if (auto scene = engine::SceneLoader::Parse(text, "fuzz.json", errors)) {
        engine::LoadResult built = engine::SceneLoader::BuildScene(*scene, "fuzz.json");
        if (built.ok()) eng.RunFrames(3, 1.0f / 60.0f);
    }
    return 0;
}
