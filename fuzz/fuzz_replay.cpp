// A replay file or a ghost path from outside (--replay, the data folder): parsed, written back
// and read again; a replay's input is then applied over a few seconds of frames.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/Input.hpp"
#include "engine/Log.hpp"
#include "engine/ReplayFile.hpp"
#include "level/GhostPath.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Log::SetEcho(false);
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    engine::ReplayFile replay;
    if (replay.Parse(text, &error)) {
        // What is written reads back as the same replay.
        engine::ReplayFile again;
        if (!again.Parse(replay.Format(), &error) || again.level != replay.level ||
            again.script.events().size() != replay.script.events().size())
            std::abort();
        for (int frame = 0; frame < 300; ++frame) replay.script.Apply(frame / 60.0);
    }
    starlock::GhostPath path;
    if (path.Parse(text, &error)) {
        starlock::GhostPath again;
        if (!again.Parse(path.Format(), &error) || again.samples.size() != path.samples.size()) std::abort();
        path.At(1e9);
        path.At(-1);
    }
    engine::Input::Reset();
    return 0;
}
