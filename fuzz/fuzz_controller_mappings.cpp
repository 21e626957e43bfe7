// A game-controller mapping file from the data folder: bounded and handed to the input system
// the way the game does at start.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/ControllerMappings.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::size_t dropped = 0;
    const std::string limited = engine::ControllerMappings::Limit(text, &dropped);
    std::string why;
    (void)engine::ControllerMappings::Add(limited, &why);
    return 0;
}
