// An input script from outside (--input): parsed, then applied over a few seconds of frames.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/Input.hpp"
#include "engine/InputScript.hpp"
#include "engine/Log.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Log::SetEcho(false);
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::InputScript script;
    std::string error;
    if (script.Parse(text, &error))
        for (int frame = 0; frame < 300; ++frame) script.Apply(frame / 60.0);
    engine::Input::Reset();
    return 0;
}
