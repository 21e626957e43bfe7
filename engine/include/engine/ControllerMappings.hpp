#pragma once
/// Game-controller mappings read from a file at start ($STARLOCK_GAMECONTROLLERDB, then
/// gamecontrollerdb.txt in the data folder), in the community format: one mapping a line,
/// "GUID,name,a:b0,...,platform:Linux,", with '#' comments.
///
/// The file is bounded before anything is handed to the input system: at most kMaxBytes are read
/// (a larger file is refused whole) and at most kMaxLines mappings are kept (the rest are dropped
/// with one warning), so a huge or endless file never costs memory or a long start.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

class ControllerMappings final {
public:
    ControllerMappings() = delete;

    /// The largest mapping file read (4 MiB; the community database is well under 1 MiB).
    static constexpr std::size_t kMaxBytes = std::size_t{4} << 20;
    /// The most mappings kept from one file.
    static constexpr std::size_t kMaxLines = 5000;

    /// The mapping lines of `text`, without comments, blank lines and lines longer than a mapping
    /// can be, up to kMaxLines. `dropped` counts the mapping lines left out past the cap.
    static std::string Limit(std::string_view text, std::size_t* dropped = nullptr);
    /// Adds the mappings of `text` (already limited) to the input system; the number added, or
    /// -1 with `why` set.
    static int Add(const std::string& text, std::string* why = nullptr);
    /// Reads one file under the caps and adds its mappings, logging what happened.
    static void LoadFile(const std::string& file);
};

}  // namespace engine
