// A preference store file from outside: opened (with its backup missing), read back, changed and
// saved again. Damaged files must be set aside, never crash the game.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Log.hpp"
#include "engine/PlayerPrefs.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path folder = [] {
        engine::Log::SetEcho(false);
        auto f =
            std::filesystem::temp_directory_path() / ("starlock-fuzz-prefs-" + std::to_string(::getpid()));
        std::filesystem::create_directories(f);
        return f;
    }();
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        std::filesystem::remove_all(entry, ec);
    const auto file = folder / "prefs.json";
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<long>(size));
    engine::Log::Clear();
    engine::PlayerPrefs::Open(file);
    (void)engine::PlayerPrefs::ToJson();
    engine::PlayerPrefs::SetInt("fuzz", static_cast<int>(size));
    engine::PlayerPrefs::Save();
    engine::PlayerPrefs::Open(file);
    if (engine::PlayerPrefs::GetInt("fuzz", -1) != static_cast<int>(size))
        __builtin_trap();  // a save was lost
    engine::PlayerPrefs::OpenInMemory();
    return 0;
}
