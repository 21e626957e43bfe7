/*
 * Feeds gamepad mapping text to SDL. LoadFile reads a size-capped file, has Limit reduce it to a
 * bounded number of usable lines and hands those to Add; failures are logged rather than passed to
 * the caller.
 */
#include "engine/ControllerMappings.hpp"

#include <SDL.h>

#include "engine/FileReader.hpp"
#include "engine/Log.hpp"

namespace engine {
namespace {

// A mapping names a GUID, a name and some two dozen bindings; nothing real comes near this.
constexpr std::size_t kMaxLineBytes = 4096;

}  // namespace

// Returns the usable lines, each ended by a single newline: "#x\r\nA\r\nB" comes out as "A\nB\n".
// `dropped` may be null.
std::string ControllerMappings::Limit(std::string_view text, std::size_t* dropped) {
    std::string out;
    std::size_t kept = 0, left = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::size_t first = line.find_first_not_of(" \t");
        if (first == std::string_view::npos || line[first] == '#' || line.size() > kMaxLineBytes) continue;
        // SDL reads a line up to a NUL as a C string.
        if (line.find('\0') != std::string_view::npos) continue;
        // Lines skipped above neither use up the limit nor count as dropped.
        if (kept == kMaxLines) {
            ++left;
            continue;
        }
        out.append(line);
        out += '\n';
        ++kept;
    }
    if (dropped) *dropped = left;
    return out;
}

int ControllerMappings::Add(const std::string& text, std::string* why) {
    // SDL refuses a memory stream of size 0, so empty text is answered here as nothing added
    // instead of as a failure (-1).
    if (text.empty()) return 0;
    SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
    if (!rw) {
        if (why) *why = SDL_GetError();
        return -1;
    }
    // The 1 has SDL close `rw`.
    const int added = SDL_GameControllerAddMappingsFromRW(rw, 1);
    if (added < 0 && why) *why = SDL_GetError();
    return added;
}

void ControllerMappings::LoadFile(const std::string& file) {
    std::string text, why;
    const ReadStatus read = ReadFile(file, text, &why, kMaxBytes);
    // The file is optional, so its absence is not worth a warning.
    if (read == ReadStatus::Missing) return;
    if (read != ReadStatus::Ok) {
        Log::Warning("gamepad mappings in " + file + " are not read: " + why);
        return;
    }
    std::size_t dropped = 0;
    const std::string limited = Limit(text, &dropped);
    if (dropped > 0)
        Log::Warning("gamepad mappings in " + file + ": only the first " + std::to_string(kMaxLines) +
                     " are used; " + std::to_string(dropped) + " more are ignored");
    const int added = Add(limited, &why);
    if (added < 0)
        Log::Warning("gamepad mappings in " + file + " could not be read: " + why);
    else
        Log::Info("gamepad mappings: " + std::to_string(added) + " from " + file);
}

}  // namespace engine
