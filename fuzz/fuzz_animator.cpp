// An animator controller file from outside: parsed like the asset loader parses it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/AnimatorController.hpp"
#include "engine/Json.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    if (auto doc = engine::ParseJson(text, &error))
        (void)engine::AnimatorController::Parse(*doc, "fuzz", &error);
    return 0;
}
