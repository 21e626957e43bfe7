/*
 * Reads regular files, whole or just their two ends, under a size cap, and reports a status with
 * an optional reason in words. Both readers open through OpenRegular, which turns away folders,
 * pipes, devices and oversized files before any byte is read, and then let ClosesOnExit close the
 * descriptor on every way out. When a read fails the output strings are left empty, so callers do
 * not see partial content.
 */
#include "engine/FileReader.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

namespace engine {
namespace {

// A larger unit is used only when it divides evenly, so the text is exact: 2048 gives "2 KiB", but
// 1536 gives "1536 bytes".
std::string SizeText(std::size_t bytes) {
    if (bytes >= (std::size_t{1} << 20) && bytes % (std::size_t{1} << 20) == 0)
        return std::to_string(bytes >> 20) + " MiB";
    if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes >> 10) + " KiB";
    return std::to_string(bytes) + " bytes";
}

const char* KindText(mode_t mode) {
    if (S_ISDIR(mode)) return "is a folder, not a file";
    if (S_ISFIFO(mode)) return "is a pipe (FIFO), not a file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device, not a file";
    if (S_ISSOCK(mode)) return "is a socket, not a file";
    return "is not a regular file";
}

// Empties the caller's buffer and hands the status back, so a reader can fail in one return
// statement. `why` may be null.
ReadStatus Fail(ReadStatus status, std::string* why, std::string text, std::string& out) {
    out.clear();
    if (why) *why = std::move(text);
    return status;
}

/// Opens `path` for reading if it is a regular file of at most `maxBytes`; -1 with `status` and
/// `why` set otherwise. `size` is its length as announced.
int OpenRegular(const std::filesystem::path& path, std::size_t maxBytes, std::size_t& size,
                ReadStatus& status, std::string* why) {
    // Fail needs a buffer to clear and there is none at this stage, so it gets this one.
    std::string none;
    // O_NONBLOCK: opening a FIFO with no writer would otherwise wait forever. It changes nothing for
    // a regular file, which is all we go on to read.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        // Copied at once, because building the message may make calls that change errno.
        int err = errno;
        // ENOTDIR means a parent in the path is not a folder, so the file cannot exist either:
        // "a/b" where "a" is a file.
        if (err == ENOENT || err == ENOTDIR)
            status = Fail(ReadStatus::Missing, why, "is missing", none);
        else if (err == EISDIR)
            status = Fail(ReadStatus::NotRegular, why, "is a folder, not a file", none);
        else if (err == ENXIO)
            status = Fail(ReadStatus::NotRegular, why, "is not a regular file", none);
        else
            status = Fail(ReadStatus::Failed, why,
                          "cannot be opened: " + std::generic_category().message(err), none);
        return -1;
    }
    struct stat st {};
    // Asks about the open descriptor and not the path, so the answer holds for the file that will
    // be read even if the path is replaced meanwhile.
    if (::fstat(fd, &st) != 0)
        status = Fail(ReadStatus::Failed, why,
                      "cannot be examined: " + std::generic_category().message(errno), none);
    else if (!S_ISREG(st.st_mode))
        status = Fail(ReadStatus::NotRegular, why, KindText(st.st_mode), none);
    else if (st.st_size < 0 || static_cast<unsigned long long>(st.st_size) > maxBytes)
        status =
            Fail(ReadStatus::TooLarge, why, "is larger than the " + SizeText(maxBytes) + " allowed", none);
    else {
        size = static_cast<std::size_t>(st.st_size);
        status = ReadStatus::Ok;
        return fd;
    }
    ::close(fd);
    return -1;
}

/// Closes a file opened by OpenRegular when the reader returns.
struct ClosesOnExit {
    int fd;
    ~ClosesOnExit() { ::close(fd); }
};

/// Reads up to `count` bytes at `offset` into `out`.
bool ReadAt(int fd, std::size_t offset, std::size_t count, std::string& out) {
    out.resize(count);
    std::size_t done = 0;
    while (done < count) {
        // pread may deliver less than asked, so the loop goes on from `done`. It carries its own
        // offset, which lets head and tail be read without seeking. An interrupted call (EINTR) is
        // simply repeated.
        ssize_t n = ::pread(fd, out.data() + done, count - done, static_cast<off_t>(offset + done));
        if (n > 0)
            done += static_cast<std::size_t>(n);
        else if (n == 0)
            break;
        else if (errno != EINTR)
            return false;
    }
    // If the file shrank after it was measured, the result is shorter than `count` and still
    // counts as success.
    out.resize(done);
    return true;
}

}  // namespace

ReadStatus ReadFileEnds(const std::filesystem::path& path, std::string& head, std::size_t headBytes,
                        std::string& tail, std::size_t tailBytes, std::size_t& size, std::string* why,
                        std::size_t maxBytes) {
    head.clear();
    tail.clear();
    size = 0;
    ReadStatus status;
    int fd = OpenRegular(path, maxBytes, size, status, why);
    if (fd < 0) return status;
    ClosesOnExit closer{fd};
    // The std::min calls keep the unsigned subtraction from wrapping when the file is shorter than
    // the part asked for. Head and tail may overlap: with 100 bytes and 64 for each end, head
    // covers 0..63 and tail 36..99.
    if (!ReadAt(fd, 0, std::min(headBytes, size), head) ||
        !ReadAt(fd, size - std::min(tailBytes, size), std::min(tailBytes, size), tail)) {
        head.clear();
        tail.clear();
        return Fail(ReadStatus::Failed, why, "cannot be read: " + std::generic_category().message(errno),
                    head);
    }
    return ReadStatus::Ok;
}

ReadStatus ReadFile(const std::filesystem::path& path, std::string& out, std::string* why,
                    std::size_t maxBytes) {
    out.clear();
    std::size_t size = 0;
    ReadStatus status;
    int fd = OpenRegular(path, maxBytes, size, status, why);
    if (fd < 0) return status;
    ClosesOnExit closer{fd};
    const auto tooLarge = [&] {
        return Fail(ReadStatus::TooLarge, why, "is larger than the " + SizeText(maxBytes) + " allowed", out);
    };

    // One read of the announced size; a file that grows meanwhile is read on up to the cap.
    out.resize(size + 1);
    // The extra byte in the buffer leaves room for the read that finds the end. A 100-byte file
    // fills 100 of 101, and the next read returns 0 without the buffer having to grow.
    std::size_t done = 0;
    for (;;) {
        if (done == out.size()) {
            if (out.size() > maxBytes) return tooLarge();
            // Growth stops one byte past the cap: holding maxBytes + 1 bytes proves the file too
            // large, while one of exactly maxBytes still passes. Below that, a full buffer of 101
            // grows to 4298.
            out.resize(std::min(maxBytes + 1, out.size() * 2 + 4096));
        }
        ssize_t n = ::read(fd, out.data() + done, out.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            if (done > maxBytes) return tooLarge();
        } else if (n == 0) {
            break;
        } else if (errno != EINTR) {
            return Fail(ReadStatus::Failed, why, "cannot be read: " + std::generic_category().message(errno),
                        out);
        }
    }
    // Cuts off the unused part of the buffer, including the extra byte.
    out.resize(done);
    return ReadStatus::Ok;
}

}  // namespace engine
