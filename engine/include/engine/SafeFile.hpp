#pragma once
/// The one way the engine and the game write a whole file: the store, the caches, screenshots,
/// dumps, recordings, formatted scenes and generated levels all come through here.
///
/// The new contents go to a temporary with a unique name beside the target (created exclusively,
/// so a symbolic link, a FIFO or another writer's file at that name is never opened), are written,
/// flushed and synced, and the temporary is renamed over the target; then the folder is synced.
/// At every instant the target is either its old contents or the new ones, whole. A write that
/// fails at any step removes its temporary, leaves the old file as it was and says why.

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

struct SafeWriteOptions {
    /// Permission bits of the new file; 0 keeps those of the file it replaces (0644 for a new one).
    unsigned mode = 0;
    /// Runs once the new contents are durable in their temporary, just before the temporary
    /// replaces the target (the store keeps a backup of its last good copy here). Returning false
    /// with `why` set abandons the write: the temporary is removed and the target stays as it was.
    std::function<bool(std::string& why)> beforeReplace;
};

/// Writes `data` to `file` atomically and durably. Refuses when something other than a regular
/// file (a folder, a device, a FIFO, a symbolic link) stands at `file`. On failure returns false and
/// sets `why` (when given) to the step that failed and the system's reason, naming the file:
/// "cannot write /data/prefs.json.tmp.Ab12Cd: No space left on device".
bool WriteFileSafely(const std::filesystem::path& file, std::string_view data, std::string* why = nullptr,
                     const SafeWriteOptions& options = {});

/// Flushes a folder's entries (a rename in it) to disk. An empty path is the current folder.
bool SyncFolder(const std::filesystem::path& folder);

/// Removes the temporaries that writes cut short (a kill, a power cut) left beside `file`. Only
/// regular files with a temporary's name are removed; call it only where one process owns `file`.
void RemoveStaleTemporaries(const std::filesystem::path& file);

/// The name pattern of the temporaries beside `file` (for tests and the clean-up above).
std::string TemporaryPattern(const std::filesystem::path& file);

/// The steps of a safe write, for the fault hook.
enum class SafeWriteStep { Create, Write, Sync, Rename, SyncFolder };

/// For tests: `hook` sees each step of every safe write and returns an errno value to make that
/// step fail with (ENOSPC for a full disk, EROFS for a read-only one), or 0 to let it run. An
/// empty hook removes it. Not for use while other threads write.
void SetSafeWriteFaultHook(std::function<int(SafeWriteStep step, const std::filesystem::path& file)> hook);

}  // namespace engine
