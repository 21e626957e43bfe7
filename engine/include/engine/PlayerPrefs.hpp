#pragma once
/// The preference store: int, float and string values by key, kept in one file in the user's
/// data folder. Writes are atomic (temporary file, flush, fsync, rename, fsync of the folder)
/// with one backup of the previous good copy. The engine flushes at the end of every frame in
/// which something changed and on exit, so progress survives the process being killed.

#include <filesystem>
#include <string>

#include "engine/Json.hpp"

namespace engine {

class PlayerPrefs final {
public:
    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    /// Writes now if anything changed since the last write.
    static void Save();

    /// Uses this file from now on, reading it (a corrupt or unreadable file gives a warning,
    /// falls back to the backup, then to an empty store, and is kept aside as <file>.bad).
    static void Open(const std::filesystem::path& file);
    /// Keeps values in memory only (tests); Save() writes nothing.
    static void OpenInMemory();
    /// The file in use (empty in memory).
    static const std::filesystem::path& File();
    /// The default file: $STARLOCK_DATA_DIR, else $XDG_DATA_HOME/starlock, else
    /// ~/.local/share/starlock; the file is prefs.json in that folder.
    static std::filesystem::path DefaultFile();
    /// The user's data folder (as above), created when missing.
    static std::filesystem::path DataFolder();

    /// Changed since the last write.
    static bool IsDirty();
    /// Every key with its value, keys sorted: ints as JSON integers, floats as JSON floats,
    /// strings as JSON strings.
    static Json ToJson();
};

}  // namespace engine
