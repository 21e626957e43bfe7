#pragma once
/// The one way the engine reads a file from disk: scenes, templates, the build list, images,
/// sounds, fonts, animation data, input scripts and the preference store all come through here.
///
/// Only a regular file is read. The file is opened without blocking (a FIFO at the path never
/// hangs the game), checked with fstat on the descriptor that was opened (so a folder, a device
/// node or a FIFO is refused, and nothing can swap the file between the check and the read), its
/// size is checked against a cap before a byte is read, and it is read in one pass.

#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {

/// The largest file the engine reads unless a caller asks for less (64 MiB).
inline constexpr std::size_t kMaxFileBytes = std::size_t{64} << 20;

enum class ReadStatus {
    Ok,
    Missing,     // nothing at the path (or a file stands where a folder of the path should be)
    NotRegular,  // a folder, a device node, a FIFO or a socket
    TooLarge,    // more than the cap, or still growing past it while read
    Failed,      // the system refused (permissions, I/O error)
};

/// Reads the whole of `path` into `out` (replacing it). On anything but Ok, `out` is empty and
/// `why` (when given) says what is wrong in words, without the path: "is a folder, not a file",
/// "is larger than the 64 MiB allowed".
ReadStatus ReadFile(const std::filesystem::path& path, std::string& out, std::string* why = nullptr,
                    std::size_t maxBytes = kMaxFileBytes);

/// The two ends of a file, for formats whose header (and trailer) say what a loader needs to
/// know without the rest: up to `headBytes` from the start into `head`, up to `tailBytes` from
/// the end into `tail` (they overlap when the file is small) and the whole length into `size`.
/// The same checks as ReadFile (a regular file, at most `maxBytes` long).
ReadStatus ReadFileEnds(const std::filesystem::path& path, std::string& head, std::size_t headBytes,
                        std::string& tail, std::size_t tailBytes, std::size_t& size,
                        std::string* why = nullptr, std::size_t maxBytes = kMaxFileBytes);

}  // namespace engine
