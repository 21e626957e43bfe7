/*
 * Keeps log lines in memory in one process-wide state and copies them to stderr and an optional
 * file. The level helpers all go through Write, which stores the line, trims old ones when there
 * are too many, then echoes and appends to the file. The text of stored lines lives in a TextStore
 * beside them, so the two must be trimmed and cleared together. No lock is taken here, so calls
 * must not overlap across threads.
 */
#include "engine/Log.hpp"

#include <cstdio>
#include <fstream>
#include <memory>

#include "core/TextStore.hpp"

namespace engine {
namespace {
struct LogState {
    LogState() { lines.reserve(4096); }
    std::vector<LogLine> lines;
    TextStore texts;
    bool echo = true;
    LogLevel echoLevel = LogLevel::Warning;
    std::unique_ptr<std::ofstream> file;
};
LogState& State() {
    static LogState s;
    return s;
}
// Keeps memory bounded in very long windowed sessions; tests and headless runs stay far below.
constexpr size_t kMaxKeptLines = 200000;
}  // namespace

const char* ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

void Log::Info(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Log::Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Log::Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    s.lines.push_back({level, s.texts.Keep(text)});
    if (s.lines.size() > kMaxKeptLines) {
        // The newer half is copied into fresh blocks; the older half's go.
        std::vector<LogLine> kept(s.lines.end() - kMaxKeptLines / 2, s.lines.end());
        TextStore fresh;
        // Texts are copied while the old store is still alive; replacing s.texts first would leave
        // these lines pointing at released memory.
        for (LogLine& l : kept) l.text = fresh.Keep(l.text);
        // Room for the limit plus the one line that triggers the next trim, so pushes until then
        // don't reallocate.
        kept.reserve(kMaxKeptLines + 1);
        s.lines.swap(kept);
        s.texts = std::move(fresh);
        // The caller's text may itself point into the old store, so the output below uses the
        // fresh copy of the same line.
        text = s.lines.back().text;
    }
    if (s.echo && level >= s.echoLevel)
        std::fprintf(stderr, "[%s] %.*s\n", ToString(level), static_cast<int>(text.size()), text.data());
    if (s.file && *s.file) {
        *s.file << '[' << ToString(level) << "] " << text << '\n';
        // Flushing each line keeps the file current even if the process dies right after.
        s.file->flush();
    }
}

void Log::SetEcho(bool echo) {
    State().echo = echo;
}

void Log::SetEchoLevel(LogLevel lowest) {
    State().echoLevel = lowest;
}

void Log::SetFile(const std::string& path) {
    LogState& s = State();
    // The old file closes first, so an empty path simply turns file logging off.
    s.file.reset();
    if (!path.empty()) {
        s.file = std::make_unique<std::ofstream>(path, std::ios::out | std::ios::trunc);
        if (!*s.file) {
            s.file.reset();
            Write(LogLevel::Warning, "Cannot open log file " + path);
        }
    }
}

// The reference shows the live list: a later Write or Clear changes it and can invalidate
// iterators and line texts.
const std::vector<LogLine>& Log::Lines() {
    return State().lines;
}
void Log::Clear() {
    State().lines.clear();
    State().texts.Clear();
}

std::vector<std::string> Log::Texts(LogLevel level) {
    std::vector<std::string> out;
    for (const auto& l : State().lines)
        if (l.level == level) out.emplace_back(l.text);
    return out;
}

int Log::Count(std::string_view text) {
    int n = 0;
    for (const auto& l : State().lines)
        if (l.text == text) ++n;
    return n;
}

}  // namespace engine
