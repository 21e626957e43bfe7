#include "engine/PlayerPrefs.hpp"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>
#include <optional>
#include <system_error>
#include <variant>

#include "engine/Log.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;

using Value = std::variant<int, float, std::string>;

// The file layout version we write and the only one we read.
constexpr int kFormatVersion = 1;

struct PrefsState {
    // std::map keeps keys sorted, which is the order of the file and of ToJson().
    std::map<std::string, Value> values;
    fs::path file;  // empty: in memory
    bool dirty = false;
    // <file> on disk is a complete store we read or wrote ourselves, so it may become the backup.
    bool fileIsGood = false;
    // A failing disk is reported once, not on every frame that tries to save.
    bool saveFailing = false;
};

PrefsState& State() {
    static PrefsState s;
    return s;
}

fs::path WithSuffix(const fs::path& file, const char* suffix) {
    fs::path p = file;
    p += suffix;
    return p;
}

std::string ErrnoText(int err) {
    return std::generic_category().message(err);
}

// --- Values <-> JSON ---------------------------------------------------------------------------

// The JSON number for a float: the shortest decimal that reads back as the same float, so the file
// shows 0.1 rather than 0.10000000149011612. Falls back to the exact widening when the shortest
// decimal would round differently through double.
double FloatToJsonNumber(float value) {
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec == std::errc()) {
        *end = '\0';
        double shortest = std::strtod(buffer, nullptr);
        if (std::bit_cast<uint32_t>(static_cast<float>(shortest)) == std::bit_cast<uint32_t>(value))
            return shortest;
    }
    return static_cast<double>(value);
}

Json ValueToJson(const Value& value) {
    if (const int* i = std::get_if<int>(&value)) return Json(*i);
    if (const float* f = std::get_if<float>(&value)) return Json(FloatToJsonNumber(*f));
    return Json(std::get<std::string>(value));
}

const char* TypeName(const Value& value) {
    switch (value.index()) {
        case 0:
            return "int";
        case 1:
            return "float";
        default:
            return "string";
    }
}

std::string Serialize(const std::map<std::string, Value>& values) {
    Json entries = Json::object();
    for (const auto& [key, value] : values) {
        Json entry = Json::object();
        entry["type"] = TypeName(value);
        entry["value"] = ValueToJson(value);
        entries[key] = std::move(entry);
    }
    Json doc = Json::object();
    doc["version"] = kFormatVersion;
    doc["values"] = std::move(entries);
    // Invalid UTF-8 in a string cannot be written as JSON; it is stored with U+FFFD in its place
    // rather than failing the whole save.
    return doc.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

// Reads one entry; nullopt (with `why` set) when it is not exactly what Serialize writes.
std::optional<Value> ParseEntry(const Json& entry, std::string& why) {
    if (!entry.is_object() || entry.size() != 2 || !entry.contains("type") || !entry.contains("value")) {
        why = "an entry is not {\"type\", \"value\"}";
        return std::nullopt;
    }
    const Json& type = entry["type"];
    const Json& value = entry["value"];
    if (type == "int") {
        if (value.is_number_integer()) {
            // Unsigned and signed 64-bit both land here; only values an int can hold are accepted.
            if (value.is_number_unsigned()) {
                auto u = value.get<uint64_t>();
                if (u <= static_cast<uint64_t>(std::numeric_limits<int>::max()))
                    return Value(static_cast<int>(u));
            } else {
                auto i = value.get<int64_t>();
                if (i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max())
                    return Value(static_cast<int>(i));
            }
        }
        why = "an int entry holds " + value.dump();
        return std::nullopt;
    }
    if (type == "float") {
        if (value.is_number()) {
            double d = value.get<double>();
            float f = static_cast<float>(d);
            if (std::isfinite(f)) return Value(f);
        }
        why = "a float entry holds " + value.dump();
        return std::nullopt;
    }
    if (type == "string") {
        if (value.is_string()) return Value(value.get<std::string>());
        why = "a string entry holds " + value.dump();
        return std::nullopt;
    }
    why = "unknown type " + type.dump();
    return std::nullopt;
}

std::optional<std::map<std::string, Value>> Parse(const std::string& text, std::string& why) {
    Json doc = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) {
        why = text.empty() ? "empty file" : "not valid JSON";
        return std::nullopt;
    }
    if (!doc.is_object() || !doc.contains("version") || !doc.contains("values") ||
        !doc["values"].is_object()) {
        why = "not {\"version\", \"values\"}";
        return std::nullopt;
    }
    if (doc["version"] != kFormatVersion) {
        why = "unsupported version " + doc["version"].dump();
        return std::nullopt;
    }
    std::map<std::string, Value> values;
    for (const auto& [key, entry] : doc["values"].items()) {
        std::optional<Value> value = ParseEntry(entry, why);
        if (!value) {
            why += " (key \"" + key + "\")";
            return std::nullopt;
        }
        values[key] = std::move(*value);
    }
    return values;
}

// --- Files -------------------------------------------------------------------------------------

enum class ReadResult { Ok, Missing, Failed };

ReadResult ReadWholeFile(const fs::path& path, std::string& out, std::string& why) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // ENOTDIR: a file stands where a folder on the path should be, so there is no store either.
        if (errno == ENOENT || errno == ENOTDIR) return ReadResult::Missing;
        why = ErrnoText(errno);
        return ReadResult::Failed;
    }
    out.clear();
    char buffer[16384];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            out.append(buffer, static_cast<size_t>(n));
        } else if (n == 0) {
            break;
        } else if (errno != EINTR) {
            why = ErrnoText(errno);
            ::close(fd);
            return ReadResult::Failed;
        }
    }
    ::close(fd);
    return ReadResult::Ok;
}

bool WriteAll(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

bool SyncFolder(const fs::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// Writes <file>.tmp completely and durably. On failure `why` says which step failed.
bool WriteTemporary(const fs::path& tmp, const std::string& data, std::string& why) {
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        why = "cannot create " + tmp.string() + ": " + ErrnoText(errno);
        return false;
    }
    if (!WriteAll(fd, data)) {
        why = "cannot write " + tmp.string() + ": " + ErrnoText(errno);
        ::close(fd);
        return false;
    }
    if (::fsync(fd) != 0) {
        why = "cannot sync " + tmp.string() + ": " + ErrnoText(errno);
        ::close(fd);
        return false;
    }
    if (::close(fd) != 0) {
        why = "cannot close " + tmp.string() + ": " + ErrnoText(errno);
        return false;
    }
    return true;
}

// Replaces `file` with the complete `tmp`, keeping the current good `file` as `bak`.
//
// At every instant either <file> or <file>.bak is a complete store holding the last completed save:
//  - until the final rename, <file> is that store (the backup is only being refreshed from it);
//  - with the hard link, <file> never goes missing; without hard links (some file systems), <file>
//    is renamed to <file>.bak first and is missing for a moment, which the reader covers by using
//    <file>.bak when <file> is missing;
//  - after the final rename, <file> is the new store.
//
// `fileIsGood` tracks whether <file> may become the backup; it is cleared once <file> has been moved to
// <file>.bak (so a retry after a failure never removes the only good copy) and set once the new store
// is in place.
bool ReplaceWithBackup(const fs::path& file, const fs::path& tmp, bool& fileIsGood, std::string& why) {
    const fs::path folder = file.parent_path();
    const fs::path bak = WithSuffix(file, ".bak");
    if (fileIsGood) {
        if (::unlink(bak.c_str()) != 0 && errno != ENOENT) {
            why = "cannot remove " + bak.string() + ": " + ErrnoText(errno);
            return false;
        }
        if (::link(file.c_str(), bak.c_str()) != 0) {
            int err = errno;
            if (err == ENOENT) {
                // <file> vanished behind our back; there is nothing to back up.
                fileIsGood = false;
            } else if (::rename(file.c_str(), bak.c_str()) == 0) {
                fileIsGood = false;
            } else {
                why = "cannot back up " + file.string() + ": " + ErrnoText(err);
                return false;
            }
        }
        // The backup must be on disk before <file> stops being the old store.
        if (!SyncFolder(folder)) {
            why = "cannot sync folder " + folder.string() + ": " + ErrnoText(errno);
            return false;
        }
    }
    if (::rename(tmp.c_str(), file.c_str()) != 0) {
        why = "cannot rename " + tmp.string() + " to " + file.string() + ": " + ErrnoText(errno);
        return false;
    }
    fileIsGood = true;
    if (!SyncFolder(folder)) {
        why = "cannot sync folder " + folder.string() + ": " + ErrnoText(errno);
        return false;
    }
    return true;
}

// Reads a store file. A file that exists but cannot be used is reported once and moved aside to
// <path>.bad so the next save does not take it for a good copy.
enum class LoadResult { Ok, Missing, Bad };

LoadResult LoadFile(const fs::path& path, std::map<std::string, Value>& values) {
    std::string text;
    std::string why;
    ReadResult read = ReadWholeFile(path, text, why);
    if (read == ReadResult::Missing) return LoadResult::Missing;
    if (read == ReadResult::Ok) {
        if (auto parsed = Parse(text, why)) {
            values = std::move(*parsed);
            return LoadResult::Ok;
        }
    }
    const fs::path bad = WithSuffix(path, ".bad");
    std::string aside;
    if (::rename(path.c_str(), bad.c_str()) == 0)
        aside = "kept it as " + bad.string();
    else
        aside = "could not move it to " + bad.string() + ": " + ErrnoText(errno);
    Log::Warning("PlayerPrefs: cannot read " + path.string() + " (" + why + "); " + aside);
    return LoadResult::Bad;
}

void Load(PrefsState& s) {
    s.values.clear();
    s.dirty = false;
    s.fileIsGood = false;
    s.saveFailing = false;

    LoadResult main = LoadFile(s.file, s.values);
    if (main == LoadResult::Ok) {
        s.fileIsGood = true;
        return;
    }
    const fs::path bak = WithSuffix(s.file, ".bak");
    std::map<std::string, Value> fromBackup;
    LoadResult backup = LoadFile(bak, fromBackup);
    if (backup == LoadResult::Ok) {
        s.values = std::move(fromBackup);
        if (main == LoadResult::Missing)
            Log::Info("PlayerPrefs: " + s.file.string() + " is missing; using its backup " + bak.string());
        // <file> no longer exists; the next Save() rewrites it from what we recovered.
        s.dirty = true;
    } else if (main == LoadResult::Bad) {
        // Nothing usable: start empty, and let the next Save() put a good file back in place.
        s.dirty = true;
    }
}

std::string EnvOrEmpty(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

fs::path HomeFolder() {
    std::string home = EnvOrEmpty("HOME");
    if (!home.empty()) return home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir && *pw->pw_dir) return pw->pw_dir;
    std::error_code ec;
    fs::path cwd = fs::current_path(ec);
    return ec ? fs::path(".") : cwd;
}

// Sets the key unless it already holds exactly this value, so an unchanged Set keeps the store clean.
void Store(const std::string& key, Value value) {
    PrefsState& s = State();
    auto it = s.values.find(key);
    if (it != s.values.end()) {
        const Value& old = it->second;
        bool same = old.index() == value.index() &&
                    (value.index() == 1 ? std::bit_cast<uint32_t>(std::get<float>(old)) ==
                                              std::bit_cast<uint32_t>(std::get<float>(value))
                                        : old == value);
        if (same) return;
        it->second = std::move(value);
    } else {
        s.values.emplace(key, std::move(value));
    }
    s.dirty = true;
}

template <typename T>
const T* Find(const std::string& key) {
    const PrefsState& s = State();
    auto it = s.values.find(key);
    return it == s.values.end() ? nullptr : std::get_if<T>(&it->second);
}

}  // namespace

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    const int* v = Find<int>(key);
    return v ? *v : defaultValue;
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    const float* v = Find<float>(key);
    return v ? *v : defaultValue;
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    const std::string* v = Find<std::string>(key);
    return v ? *v : defaultValue;
}

void PlayerPrefs::SetInt(const std::string& key, int value) {
    Store(key, Value(value));
}

void PlayerPrefs::SetFloat(const std::string& key, float value) {
    // JSON has no NaN or infinity; keeping one would make the file unreadable.
    if (!std::isfinite(value)) {
        Log::Warning("PlayerPrefs: ignored non-finite float for key \"" + key + "\"");
        return;
    }
    Store(key, Value(value));
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    Store(key, Value(value));
}

bool PlayerPrefs::HasKey(const std::string& key) {
    return State().values.contains(key);
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    if (State().values.erase(key) > 0) State().dirty = true;
}

void PlayerPrefs::DeleteAll() {
    PrefsState& s = State();
    if (s.values.empty()) return;
    s.values.clear();
    s.dirty = true;
}

void PlayerPrefs::Save() {
    PrefsState& s = State();
    if (!s.dirty) return;
    if (s.file.empty()) {
        // In memory there is nothing to write; the values count as saved.
        s.dirty = false;
        return;
    }
    std::string why;
    bool ok = false;
    try {
        const fs::path folder = s.file.parent_path();
        std::error_code ec;
        if (!folder.empty()) fs::create_directories(folder, ec);
        if (ec) {
            why = "cannot create folder " + folder.string() + ": " + ec.message();
        } else {
            const fs::path tmp = WithSuffix(s.file, ".tmp");
            ok = WriteTemporary(tmp, Serialize(s.values), why) &&
                 ReplaceWithBackup(s.file, tmp, s.fileIsGood, why);
            if (!ok) ::unlink(tmp.c_str());
        }
    } catch (const std::exception& e) {
        why = e.what();
    }
    if (!ok) {
        // Stays dirty so a later Save() tries again.
        if (!s.saveFailing) Log::Warning("PlayerPrefs: cannot save " + s.file.string() + " (" + why + ")");
        s.saveFailing = true;
        return;
    }
    if (s.saveFailing) Log::Info("PlayerPrefs: saving " + s.file.string() + " works again");
    s.saveFailing = false;
    s.dirty = false;
}

void PlayerPrefs::Open(const std::filesystem::path& file) {
    PrefsState& s = State();
    try {
        s.file = file.empty() ? file : fs::absolute(file);
    } catch (const std::exception&) {
        s.file = file;
    }
    if (s.file.empty()) {
        OpenInMemory();
        return;
    }
    try {
        Load(s);
    } catch (const std::exception& e) {
        Log::Warning("PlayerPrefs: cannot read " + s.file.string() + " (" + e.what() + "); starting empty");
        s.values.clear();
        s.dirty = false;
        s.fileIsGood = false;
    }
    // A temporary left by a save that was cut short is never the good copy.
    ::unlink(WithSuffix(s.file, ".tmp").c_str());
}

void PlayerPrefs::OpenInMemory() {
    PrefsState& s = State();
    s.values.clear();
    s.file.clear();
    s.dirty = false;
    s.fileIsGood = false;
    s.saveFailing = false;
}

const std::filesystem::path& PlayerPrefs::File() {
    return State().file;
}

std::filesystem::path PlayerPrefs::DefaultFile() {
    return DataFolder() / "prefs.json";
}

std::filesystem::path PlayerPrefs::DataFolder() {
    fs::path folder;
    try {
        if (std::string dir = EnvOrEmpty("STARLOCK_DATA_DIR"); !dir.empty()) {
            folder = dir;
        } else if (std::string xdg = EnvOrEmpty("XDG_DATA_HOME");
                   !xdg.empty() && fs::path(xdg).is_absolute()) {
            // A relative XDG_DATA_HOME is invalid and ignored, as the base directory rules say.
            folder = fs::path(xdg) / "starlock";
        } else {
            folder = HomeFolder() / ".local" / "share" / "starlock";
        }
        std::error_code ec;
        fs::create_directories(folder, ec);
        if (ec)
            Log::Warning("PlayerPrefs: cannot create data folder " + folder.string() + ": " + ec.message());
    } catch (const std::exception& e) {
        Log::Warning(std::string("PlayerPrefs: cannot resolve the data folder: ") + e.what());
    }
    return folder;
}

bool PlayerPrefs::IsDirty() {
    return State().dirty;
}

Json PlayerPrefs::ToJson() {
    Json out = Json::object();
    for (const auto& [key, value] : State().values) out[key] = ValueToJson(value);
    return out;
}

}  // namespace engine
