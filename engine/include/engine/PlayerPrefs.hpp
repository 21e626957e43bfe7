#pragma once
/// The preference store: int, float and string values by key, kept in one file in the user's
/// data folder. Writes are atomic (temporary file, flush, fsync, rename, fsync of the folder)
/// with one backup of the previous good copy. The engine flushes at the end of every frame in
/// which something changed and on exit, so progress survives the process being killed.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Json.hpp"

namespace engine {

class PlayerPrefs final {
public:
    /// Limits of one store: a file beyond them is treated as damaged (the backup is used), and a
    /// Set beyond them is refused with a warning.
    static constexpr std::size_t kMaxKeys = 100000;
    static constexpr std::size_t kMaxKeyBytes = 1024;
    static constexpr std::size_t kMaxStringBytes = std::size_t{1} << 20;
    static constexpr std::size_t kMaxStoreBytes = std::size_t{32} << 20;

    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    /// The text stored under `key` without copying it; null when the key holds no text. Valid
    /// until the store next changes (per-frame readers use it instead of GetString).
    static const std::string* FindString(const std::string& key);
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    /// SetString for text that is not a std::string: when the key already holds exactly this
    /// text nothing is copied (a value written again every frame allocates nothing).
    static void SetString(const std::string& key, std::string_view value);
    static void SetString(const std::string& key, const char* value) {
        SetString(key, std::string_view(value));
    }
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    /// Writes now if anything changed since the last write.
    static void Save();

    /// Uses this file from now on, reading it (a corrupt, unreadable or oversized file gives a
    /// warning, falls back to the backup, then to an empty store, and is kept aside as <file>.bad).
    /// Something other than a regular file at the path (a folder, a device, a FIFO, a link) is
    /// never read, moved or replaced: the backup is used and values stay in memory only.
    static void Open(const std::filesystem::path& file);
    /// Takes the store's lock (flock on <file>.lock) for the rest of the process, so two games never
    /// write one store. False, with `why`, when another process holds it (`heldElsewhere` is then
    /// set) or something other than a regular file stands at the lock's path. When the lock file
    /// cannot be made (a read-only or full folder) the lock is skipped with a warning and the claim
    /// succeeds: saves will fail there too, and the game plays on in memory. Taking it again for
    /// the same file is a no-op; taking it for another file lets the previous one go.
    static bool Claim(const std::filesystem::path& file, std::string* why = nullptr,
                      bool* heldElsewhere = nullptr);
    /// Keeps values in memory only (tests); Save() writes nothing.
    static void OpenInMemory();
    /// The folder of the file in use, where a run keeps what goes with its store (analytics,
    /// screenshots, caches); empty in memory or when the store path is not a regular file, which
    /// means "nowhere".
    static std::filesystem::path StoreFolder();
    /// The file in use (empty in memory).
    static const std::filesystem::path& File();
    /// The default file: $STARLOCK_DATA_DIR, else $XDG_DATA_HOME/starlock, else
    /// ~/.local/share/starlock; the file is prefs.json in that folder.
    static std::filesystem::path DefaultFile();
    /// The user's data folder (as above), created when missing.
    static std::filesystem::path DataFolder();
    /// Where a run keeps what may be deleted without losing anything (the remote configuration's
    /// last copy, downloaded images). With the player's own store in the XDG data folder it is
    /// $XDG_CACHE_HOME/starlock, else ~/.cache/starlock; a store of its own (--prefs, --data-dir,
    /// $STARLOCK_DATA_DIR) keeps it in the "cache" folder beside the store, so such a run never
    /// touches the player's cache. Empty when StoreFolder() is (nothing is cached then). Not created
    /// here: whoever writes into it does.
    static std::filesystem::path CacheFolder();
    /// Moves the named files and folders that older versions kept beside the store (in
    /// StoreFolder()) into CacheFolder(), every file inside a folder included. A file the cache
    /// already holds under the same name is the newer copy: the old one is dropped. A file that
    /// cannot be moved stays where it is, with a warning. Returns the number of files moved.
    static int MoveIntoCache(const std::vector<std::string>& names);

    /// Empty while saves land (or the store is in memory by choice); after a save failed (a
    /// read-only or full disk, something other than a file at the path) the reason, until a save
    /// lands again. Progress is then kept in memory only, and lost when the game closes.
    static std::string SaveProblem();

    /// Changed since the last write.
    static bool IsDirty();
    /// Every key with its value, keys sorted: ints as JSON integers, floats as JSON floats,
    /// strings as JSON strings.
    static Json ToJson();
};

/// One stored value by its key and its default, read and written as its own type:
///     static constexpr PrefValue<float> kMusicVolume{"Music Volume", 1.0f};
///     kMusicVolume.Get(); kMusicVolume.Set(0.5f);
/// A bool is stored as the int 1 or 0 (and reads true only for 1).
template <class T>
struct PrefValue {
    const char* key;
    T defaultValue;

    T Get() const {
        if constexpr (std::is_same_v<T, bool>)
            return PlayerPrefs::GetInt(key, defaultValue ? 1 : 0) == 1;
        else if constexpr (std::is_same_v<T, int>)
            return PlayerPrefs::GetInt(key, defaultValue);
        else
            return PlayerPrefs::GetFloat(key, defaultValue);
    }
    void Set(T value) const {
        if constexpr (std::is_same_v<T, bool>)
            PlayerPrefs::SetInt(key, value ? 1 : 0);
        else if constexpr (std::is_same_v<T, int>)
            PlayerPrefs::SetInt(key, value);
        else
            PlayerPrefs::SetFloat(key, value);
    }
};

}  // namespace engine
