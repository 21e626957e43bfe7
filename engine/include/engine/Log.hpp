#pragma once
/// The engine's log: information, warning and error lines, to stderr (warnings and errors
/// unless asked for more) and optionally a file (every line).
/// Every line is also kept in memory (in order) so the headless dump and tests can read it; the
/// kept texts sit in large blocks, so writing a line in a frame allocates nothing.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    /// Valid until Log::Clear() (or until the oldest lines are dropped in a very long session).
    std::string_view text;
    bool operator==(const LogLine&) const = default;
};

const char* ToString(LogLevel level);

class Log final {
public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    /// Echo lines to stderr (default on).
    static void SetEcho(bool echo);
    /// The lowest level echoed to stderr (default Warning: information lines are kept, dumped
    /// and written to the log file, but the console stays quiet). The runner's -v lowers it.
    static void SetEchoLevel(LogLevel lowest);
    /// Also append lines to this file; empty closes it.
    static void SetFile(const std::string& path);

    /// Every line written since start or since the last Clear(), in order.
    static const std::vector<LogLine>& Lines();
    static void Clear();
    /// Lines of one level, texts only: convenient in tests.
    static std::vector<std::string> Texts(LogLevel level);
    /// How many lines equal `text` exactly.
    static int Count(std::string_view text);
};

}  // namespace engine
