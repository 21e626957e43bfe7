#include "engine/SafeFile.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

std::function<int(SafeWriteStep, const fs::path&)>& FaultHook() {
    static std::function<int(SafeWriteStep, const fs::path&)> hook;
    return hook;
}

// True when the step may run; otherwise errno is set to the injected failure.
bool Allowed(SafeWriteStep step, const fs::path& file) {
    if (!FaultHook()) return true;
    if (int err = FaultHook()(step, file); err != 0) {
        errno = err;
        return false;
    }
    return true;
}

std::string ErrnoText(int err) {
    return std::generic_category().message(err);
}

bool WriteAll(int fd, std::string_view data) {
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

bool SyncFolderAt(const char* folder) {
    int fd = ::open(*folder ? folder : ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    const int err = errno;
    ::close(fd);
    errno = err;
    return ok;
}

}  // namespace

std::string TemporaryPattern(const fs::path& file) {
    return file.string() + ".tmp.XXXXXX";
}

bool SyncFolder(const fs::path& folder) {
    return SyncFolderAt(folder.c_str());
}

bool WriteFileSafely(const fs::path& file, std::string_view data, std::string* why,
                     const SafeWriteOptions& options) {
    std::string reason;
    const auto fail = [&](std::string text) {
        if (why) *why = std::move(text);
        return false;
    };
    struct stat st {};
    const bool exists = ::lstat(file.c_str(), &st) == 0;
    if (exists && !S_ISREG(st.st_mode))
        return fail(file.string() + " is not a regular file; it is left alone");
    const mode_t mode = options.mode != 0 ? static_cast<mode_t>(options.mode)
                        : exists          ? st.st_mode & 07777
                                          : 0644;

    // mkostemp creates the name exclusively (O_CREAT | O_EXCL): nothing already at that name, a
    // link or a FIFO planted there, is ever opened or followed. The temporary's name and the
    // folder's are put together in room kept per thread, so that a save in play allocates nothing
    // (TemporaryPattern gives the same name).
    thread_local std::string pattern, folder;
    pattern.assign(file.native()).append(".tmp.XXXXXX");
    int fd = Allowed(SafeWriteStep::Create, file) ? ::mkostemp(pattern.data(), O_CLOEXEC) : -1;
    if (fd < 0) return fail("cannot create a temporary beside " + file.string() + ": " + ErrnoText(errno));
    const char* tmp = pattern.c_str();
    const auto abandon = [&](std::string text) {
        if (fd >= 0) ::close(fd);
        ::unlink(tmp);
        return fail(std::move(text));
    };
    const auto failed = [&](const char* step) {
        return abandon(std::string("cannot ") + step + " " + tmp + ": " + ErrnoText(errno));
    };
    // mkstemp makes the file private; the file gets the mode it is meant to have.
    if (::fchmod(fd, mode) != 0) return failed("set the mode of");
    if (!Allowed(SafeWriteStep::Write, file) || !WriteAll(fd, data)) return failed("write");
    if (!Allowed(SafeWriteStep::Sync, file) || ::fsync(fd) != 0) return failed("sync");
    const int closed = ::close(fd);
    fd = -1;
    if (closed != 0) return failed("close");
    if (options.beforeReplace && !options.beforeReplace(reason)) return abandon(reason);
    if (!Allowed(SafeWriteStep::Rename, file) || ::rename(tmp, file.c_str()) != 0)
        return abandon("cannot rename " + std::string(tmp) + " to " + file.string() + ": " +
                       ErrnoText(errno));
    // The new contents are in place; a folder that cannot be synced only leaves the rename
    // less durable, and says so. The folder is the file's path up to its last separator ("/" for
    // a file at the root, the current folder for a bare name), as parent_path() gives it.
    const std::string& name = file.native();
    const size_t slash = name.find_last_of('/');
    if (slash == std::string::npos)
        folder.clear();
    else
        folder.assign(name, 0, slash == 0 ? 1 : name.find_last_not_of('/', slash) + 1);
    if (!Allowed(SafeWriteStep::SyncFolder, file) || !SyncFolderAt(folder.c_str()))
        return fail("cannot sync folder " + (folder.empty() ? std::string(".") : folder) + ": " +
                    ErrnoText(errno));
    return true;
}

void RemoveStaleTemporaries(const fs::path& file) {
    const std::string prefix = file.filename().string() + ".tmp";
    std::error_code ec;
    fs::directory_iterator it(file.parent_path().empty() ? fs::path(".") : file.parent_path(), ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // ".tmp" alone is the name older versions used.
        if (name == prefix || (name.size() == prefix.size() + 7 && name.rfind(prefix + ".", 0) == 0)) {
            struct stat st {};
            if (::lstat(it->path().c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(it->path().c_str());
        }
    }
}

void SetSafeWriteFaultHook(std::function<int(SafeWriteStep, const fs::path&)> hook) {
    FaultHook() = std::move(hook);
}

}  // namespace engine
