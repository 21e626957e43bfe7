#include "engine/PlayerPrefs.hpp"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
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

#include "core/JsonText.hpp"
#include "engine/FileReader.hpp"
#include "engine/Log.hpp"
#include "engine/SafeFile.hpp"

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
    // Made when the file is set, so that a save in play allocates nothing: the folder, the
    // backup's name, and the room the file's text is put together in (kept between saves).
    fs::path folder, backup;
    std::string text;
    // Entries made ahead with room in their key and text, for the keys a session adds in play
    // (the first life used, a level's first result): a new key then allocates nothing.
    std::vector<std::map<std::string, Value>::node_type> spares;
    bool dirty = false;
    // <file> on disk is a complete store we read or wrote ourselves, so it may become the backup.
    bool fileIsGood = false;
    // A failing disk is reported once, not on every frame that tries to save.
    bool saveFailing = false;
    std::string saveProblem;  // why the last save failed; empty once one lands
    // Something other than a regular file stands at <file> (a folder, a device, a FIFO, a link):
    // it is never renamed or replaced, so values stay in memory only.
    bool fileIsForeign = false;
    // A refused Set (too many keys, too long) is reported once per run.
    bool capWarned = false;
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

// The file text: {"version": 1, "values": {key: {"type", "value"}}} with keys sorted, two-space
// indentation. Written directly rather than through an ordered JSON object, whose inserts are
// linear in the number of keys and made saving a large store quadratic.
void SerializeInto(const std::map<std::string, Value>& values, std::string& out) {
    // Invalid UTF-8 in a string cannot be written as JSON; it is stored with U+FFFD in its place
    // rather than failing the whole save.
    out.assign("{\n  \"version\": ");
    jsontext::AppendInt(out, kFormatVersion);
    out += ",\n  \"values\": {";
    bool first = true;
    for (const auto& [key, value] : values) {
        out += first ? "\n    " : ",\n    ";
        first = false;
        jsontext::AppendString(out, key);
        out += ": {\n      \"type\": \"";
        out += TypeName(value);
        out += "\",\n      \"value\": ";
        if (const int* i = std::get_if<int>(&value))
            jsontext::AppendInt(out, *i);
        else if (const float* f = std::get_if<float>(&value))
            jsontext::AppendNumber(out, FloatToJsonNumber(*f));
        else
            jsontext::AppendString(out, std::get<std::string>(value));
        out += "\n    }";
    }
    out += first ? "}\n}\n" : "\n  }\n}\n";
}

// Reads one entry; nullopt (with `why` set) when it is not exactly what Serialize writes.
std::optional<Value> ParseEntry(const nlohmann::json& entry, std::string& why) {
    if (!entry.is_object() || entry.size() != 2 || !entry.contains("type") || !entry.contains("value")) {
        why = "an entry is not {\"type\", \"value\"}";
        return std::nullopt;
    }
    const nlohmann::json& type = entry["type"];
    const nlohmann::json& value = entry["value"];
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
        why = "an int entry holds " + DescribeJson(value);
        return std::nullopt;
    }
    if (type == "float") {
        if (value.is_number()) {
            double d = value.get<double>();
            float f = static_cast<float>(d);
            if (std::isfinite(f)) return Value(f);
        }
        why = "a float entry holds " + DescribeJson(value);
        return std::nullopt;
    }
    if (type == "string") {
        if (value.is_string()) {
            if (value.get_ref<const std::string&>().size() > PlayerPrefs::kMaxStringBytes) {
                why = "a string entry is longer than " + std::to_string(PlayerPrefs::kMaxStringBytes) +
                      " bytes";
                return std::nullopt;
            }
            return Value(value.get<std::string>());
        }
        why = "a string entry holds " + DescribeJson(value);
        return std::nullopt;
    }
    why = "unknown type " + DescribeJson(type);
    return std::nullopt;
}

std::optional<std::map<std::string, Value>> Parse(const std::string& text, std::string& why) {
    // A plain (tree-map) document: a store of many keys parses in n log n, not n squared.
    std::string parseError;
    std::optional<nlohmann::json> parsed = ParsePlainJson(text, &parseError);
    if (!parsed) {
        why = text.empty() ? "empty file" : "not valid JSON: " + parseError;
        return std::nullopt;
    }
    const nlohmann::json& doc = *parsed;
    if (!doc.is_object() || !doc.contains("version") || !doc.contains("values") ||
        !doc["values"].is_object()) {
        why = "not {\"version\", \"values\"}";
        return std::nullopt;
    }
    if (doc["version"] != kFormatVersion) {
        why = "unsupported version " + DescribeJson(doc["version"]);
        return std::nullopt;
    }
    if (doc["values"].size() > PlayerPrefs::kMaxKeys) {
        why = "more than " + std::to_string(PlayerPrefs::kMaxKeys) + " keys";
        return std::nullopt;
    }
    std::map<std::string, Value> values;
    for (const auto& [key, entry] : doc["values"].items()) {
        if (key.size() > PlayerPrefs::kMaxKeyBytes) {
            why = "a key is longer than " + std::to_string(PlayerPrefs::kMaxKeyBytes) + " bytes";
            return std::nullopt;
        }
        std::optional<Value> value = ParseEntry(entry, why);
        if (!value) {
            why += " (key " + DescribeJson(nlohmann::json(key)) + ")";
            return std::nullopt;
        }
        values.emplace_hint(values.end(), key, std::move(*value));
    }
    return values;
}

// --- Files -------------------------------------------------------------------------------------

/// What stands at a path, without following a symbolic link.
enum class Entry { Missing, Regular, Foreign };

Entry Examine(const fs::path& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return Entry::Missing;
    return S_ISREG(st.st_mode) ? Entry::Regular : Entry::Foreign;
}

// Runs just before the complete new store replaces `file`: keeps the current good `file` as `bak`.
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
bool KeepBackup(const fs::path& file, const fs::path& folder, const fs::path& bak, bool& fileIsGood,
                std::string& why) {
    // Something other than a regular file at <file>.bak (a folder, a device) is left alone: the new
    // store still replaces <file> atomically, only without a fresh backup.
    if (fileIsGood && Examine(bak) == Entry::Foreign) {
        Log::Warning("PlayerPrefs: " + bak.string() + " is not a regular file; saving without a backup");
        fileIsGood = false;
    }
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
    return true;
}

// Reads a store file. A regular file that exists but cannot be used (damaged, too large) is
// reported once and moved aside to <path>.bad so the next save does not take it for a good copy.
// Anything else at the path (a folder, a device, a FIFO, a link) is reported and left where it is.
enum class LoadResult { Ok, Missing, Bad, Foreign };

LoadResult LoadFile(const fs::path& path, std::map<std::string, Value>& values) {
    const Entry entry = Examine(path);
    if (entry == Entry::Missing) return LoadResult::Missing;
    if (entry == Entry::Foreign) {
        Log::Warning("PlayerPrefs: " + path.string() + " is not a regular file; it is left alone");
        return LoadResult::Foreign;
    }
    std::string text;
    std::string why;
    ReadStatus read = ReadFile(path, text, &why, PlayerPrefs::kMaxStoreBytes);
    if (read == ReadStatus::Missing) return LoadResult::Missing;  // gone since we looked
    if (read == ReadStatus::NotRegular) {
        Log::Warning("PlayerPrefs: " + path.string() + " " + why + "; it is left alone");
        return LoadResult::Foreign;
    }
    if (read == ReadStatus::Ok) {
        if (auto parsed = Parse(text, why)) {
            values = std::move(*parsed);
            return LoadResult::Ok;
        }
    }
    const fs::path bad = WithSuffix(path, ".bad");
    std::string aside;
    if (Examine(bad) != Entry::Foreign && ::rename(path.c_str(), bad.c_str()) == 0)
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
    s.saveProblem.clear();
    s.fileIsForeign = false;
    s.capWarned = false;

    LoadResult main = LoadFile(s.file, s.values);
    s.fileIsForeign = main == LoadResult::Foreign;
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

// Key and text room of a spare entry, and how many are kept.
constexpr std::size_t kSpareRoom = 48;
constexpr std::size_t kSpareEntries = 16;

void MakeSpares(PrefsState& s) {
    std::map<std::string, Value> made;
    while (s.spares.size() + made.size() < kSpareEntries) {
        std::string key(kSpareRoom, ' ');
        key += std::to_string(made.size());  // distinct keys; cleared before use
        std::string text;
        text.reserve(kSpareRoom);
        made.emplace(std::move(key), Value(std::move(text)));
    }
    while (!made.empty()) s.spares.push_back(made.extract(made.begin()));
}

bool SameValue(const Value& old, int v) {
    return old.index() == 0 && std::get<int>(old) == v;
}
bool SameValue(const Value& old, float v) {
    return old.index() == 1 && std::bit_cast<uint32_t>(std::get<float>(old)) == std::bit_cast<uint32_t>(v);
}
bool SameValue(const Value& old, std::string_view v) {
    return old.index() == 2 && std::get<std::string>(old) == v;
}
void AssignValue(Value& to, int v) {
    to = v;
}
void AssignValue(Value& to, float v) {
    to = v;
}
// A text is written into the text already there, keeping its room.
void AssignValue(Value& to, std::string_view v) {
    if (auto* text = std::get_if<std::string>(&to))
        text->assign(v);
    else
        to.emplace<std::string>(v);
}

// Sets the key unless it already holds exactly this value, so an unchanged Set keeps the store clean.
template <typename T>
void Store(const std::string& key, const T& value) {
    PrefsState& s = State();
    auto it = s.values.find(key);
    if (it != s.values.end()) {
        if (SameValue(it->second, value)) return;
        AssignValue(it->second, value);
    } else {
        if (s.values.size() >= PlayerPrefs::kMaxKeys || key.size() > PlayerPrefs::kMaxKeyBytes) {
            if (!s.capWarned)
                Log::Warning("PlayerPrefs: refused new key " + DescribeJson(nlohmann::json(key)) +
                             " (at most " + std::to_string(PlayerPrefs::kMaxKeys) + " keys of up to " +
                             std::to_string(PlayerPrefs::kMaxKeyBytes) + " bytes)");
            s.capWarned = true;
            return;
        }
        if (!s.spares.empty() && key.size() <= kSpareRoom) {
            auto node = std::move(s.spares.back());
            s.spares.pop_back();
            node.key().assign(key);
            AssignValue(node.mapped(), value);
            s.values.insert(std::move(node));
        } else {
            Value made;
            AssignValue(made, value);
            s.values.emplace(key, std::move(made));
        }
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

const std::string* PlayerPrefs::FindString(const std::string& key) {
    return Find<std::string>(key);
}

void PlayerPrefs::SetString(const std::string& key, std::string_view value) {
    if (value.size() > kMaxStringBytes) {
        Log::Warning("PlayerPrefs: refused a string of " + std::to_string(value.size()) + " bytes for key " +
                     DescribeJson(nlohmann::json(key)) + " (at most " + std::to_string(kMaxStringBytes) +
                     ")");
        return;
    }
    Store(key, value);
}

void PlayerPrefs::SetInt(const std::string& key, int value) {
    Store(key, value);
}

void PlayerPrefs::SetFloat(const std::string& key, float value) {
    // JSON has no NaN or infinity; keeping one would make the file unreadable.
    if (!std::isfinite(value)) {
        Log::Warning("PlayerPrefs: ignored non-finite float for key \"" + key + "\"");
        return;
    }
    Store(key, value);
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    SetString(key, std::string_view(value));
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
        const fs::path& folder = s.folder;
        std::error_code ec;
        if (!folder.empty() && Examine(folder) == Entry::Missing) fs::create_directories(folder, ec);
        if (ec) {
            why = "cannot create folder " + folder.string() + ": " + ec.message();
        } else if (s.fileIsForeign || Examine(s.file) == Entry::Foreign) {
            // Never rename over a folder, a device or a FIFO: run as root with --prefs /dev/null, that
            // would replace the system's /dev/null.
            s.fileIsForeign = true;
            why = s.file.string() + " is not a regular file; progress is kept in memory only";
        } else {
            SafeWriteOptions options;
            options.beforeReplace = [&s](std::string& reason) {
                return KeepBackup(s.file, s.folder, s.backup, s.fileIsGood, reason);
            };
            SerializeInto(s.values, s.text);
            ok = WriteFileSafely(s.file, s.text, &why, options);
            // A write cut short after <file> moved to <file>.bak leaves no good <file>; a completed
            // one leaves the new store there.
            if (ok) s.fileIsGood = true;
        }
    } catch (const std::exception& e) {
        why = e.what();
    }
    if (!ok) {
        // Stays dirty so a later Save() tries again.
        if (!s.saveFailing)
            Log::Warning("PlayerPrefs: cannot save " + s.file.string() + " (" + why +
                         "); progress is kept in memory while the game runs");
        s.saveFailing = true;
        s.saveProblem = why;
        return;
    }
    s.saveProblem.clear();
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
    s.folder = s.file.parent_path();
    s.backup = s.file.empty() ? fs::path() : WithSuffix(s.file, ".bak");
    s.text.reserve(16 * 1024);
    MakeSpares(s);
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
    RemoveStaleTemporaries(s.file);
}

bool PlayerPrefs::Claim(const std::filesystem::path& file, std::string* why, bool* heldElsewhere) {
    if (heldElsewhere) *heldElsewhere = false;
    static int held = -1;
    static fs::path heldFor;
    const fs::path lock = WithSuffix(file, ".lock");
    if (held >= 0 && heldFor == lock) return true;
    std::error_code ec;
    if (!file.parent_path().empty()) fs::create_directories(file.parent_path(), ec);
    // O_NOFOLLOW and the fstat check: the lock is only ever a regular file of our own.
    int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    if (fd < 0 && errno != ELOOP) {
        // A read-only, full or missing folder: no lock can be made there, and no save will land
        // there either, so no second game can lose this one's progress. Play goes on.
        Log::Warning("PlayerPrefs: cannot make the lock file " + lock.string() + " (" + ErrnoText(errno) +
                     "); playing without a lock");
        return true;
    }
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        if (why)
            *why = "cannot open the lock file " + lock.string() + (fd < 0 ? ": " + ErrnoText(errno) : "");
        if (fd >= 0) ::close(fd);
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        ::close(fd);
        if (heldElsewhere) *heldElsewhere = err == EWOULDBLOCK;
        if (why)
            *why = err == EWOULDBLOCK ? "another Starlock is already using " + file.string()
                                      : "cannot lock " + lock.string() + ": " + ErrnoText(err);
        return false;
    }
    if (held >= 0) ::close(held);
    held = fd;
    heldFor = lock;
    return true;
}

void PlayerPrefs::OpenInMemory() {
    PrefsState& s = State();
    s.values.clear();
    MakeSpares(s);
    s.file.clear();
    s.dirty = false;
    s.fileIsGood = false;
    s.saveFailing = false;
    s.saveProblem.clear();
    s.fileIsForeign = false;
    s.capWarned = false;
}

std::filesystem::path PlayerPrefs::StoreFolder() {
    // A store path that is not a regular file (--prefs /dev/null) is no folder to write beside.
    const PrefsState& s = State();
    return s.file.empty() || s.fileIsForeign ? fs::path() : s.file.parent_path();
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

namespace {

/// $<variable>/starlock when the variable holds an absolute path (a relative one is invalid and
/// ignored, as the base directory rules say), else ~/<fallback>/starlock.
fs::path XdgFolder(const char* variable, const fs::path& fallback) {
    if (std::string xdg = EnvOrEmpty(variable); !xdg.empty() && fs::path(xdg).is_absolute())
        return fs::path(xdg) / "starlock";
    return HomeFolder() / fallback / "starlock";
}

/// Moves one file, across file systems too (a copy, then the old one is removed).
bool MoveFile(const fs::path& from, const fs::path& to, std::string& why) {
    std::error_code ec;
    fs::create_directories(to.parent_path(), ec);
    if (ec) return why = "cannot create " + to.parent_path().string() + ": " + ec.message(), false;
    fs::rename(from, to, ec);
    if (!ec) return true;
    ec.clear();
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
    if (ec) return why = ec.message(), false;
    fs::remove(from, ec);
    return true;
}

}  // namespace

std::filesystem::path PlayerPrefs::CacheFolder() {
    const fs::path store = StoreFolder();
    if (store.empty()) return {};
    try {
        if (EnvOrEmpty("STARLOCK_DATA_DIR").empty() &&
            store.lexically_normal() ==
                XdgFolder("XDG_DATA_HOME", fs::path(".local") / "share").lexically_normal())
            return XdgFolder("XDG_CACHE_HOME", ".cache");
    } catch (const std::exception& e) {
        Log::Warning(std::string("PlayerPrefs: cannot resolve the cache folder: ") + e.what());
    }
    return store / "cache";
}

int PlayerPrefs::MoveIntoCache(const std::vector<std::string>& names) {
    const fs::path store = StoreFolder(), cache = CacheFolder();
    if (store.empty() || cache.empty() || store == cache) return 0;
    int moved = 0;
    std::error_code ec;
    auto moveOne = [&](const fs::path& from, const fs::path& to) {
        if (fs::exists(to, ec)) {
            fs::remove(from, ec);  // the cache's own copy is the newer one
            return;
        }
        std::string why;
        if (MoveFile(from, to, why))
            ++moved;
        else
            Log::Warning("PlayerPrefs: cannot move " + from.string() + " into the cache: " + why);
    };
    for (const std::string& name : names) {
        const fs::path from = store / name;
        const fs::file_status status = fs::symlink_status(from, ec);
        if (fs::is_regular_file(status)) {
            moveOne(from, cache / name);
        } else if (fs::is_directory(status)) {
            std::vector<fs::path> files;
            for (auto it = fs::recursive_directory_iterator(from, ec);
                 !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
                if (it->is_regular_file(ec)) files.push_back(it->path());
            for (const fs::path& file : files) moveOne(file, cache / name / file.lexically_relative(from));
            // The folders go once they are empty; one still holding a file that could not move stays.
            std::vector<fs::path> folders;
            for (auto it = fs::recursive_directory_iterator(from, ec);
                 !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
                if (it->is_directory(ec)) folders.push_back(it->path());
            for (auto it = folders.rbegin(); it != folders.rend(); ++it)
                fs::remove(*it, ec);  // only if empty
            fs::remove(from, ec);
        }
    }
    if (moved > 0)
        Log::Info("PlayerPrefs: moved " + std::to_string(moved) + " cached files into " + cache.string());
    return moved;
}

std::string PlayerPrefs::SaveProblem() {
    return State().saveFailing ? State().saveProblem : std::string();
}

bool PlayerPrefs::IsDirty() {
    return State().dirty;
}

Json PlayerPrefs::ToJson() {
    Json out = Json::object();
    // Keys come sorted and unique, so they are appended as they are: out[key] would search the
    // ordered object for each key and make a large store quadratic.
    auto& entries = out.get_ref<Json::object_t&>();
    entries.reserve(State().values.size());
    for (const auto& [key, value] : State().values) entries.emplace_back(key, ValueToJson(value));
    return out;
}

}  // namespace engine
