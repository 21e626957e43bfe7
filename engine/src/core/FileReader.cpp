#include "engine/FileReader.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

namespace engine {
namespace {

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

ReadStatus Fail(ReadStatus status, std::string* why, std::string text, std::string& out) {
    out.clear();
    if (why) *why = std::move(text);
    return status;
}

}  // namespace

ReadStatus ReadFile(const std::filesystem::path& path, std::string& out, std::string* why,
                    std::size_t maxBytes) {
    out.clear();
    // O_NONBLOCK: opening a FIFO with no writer would otherwise wait forever. It changes nothing for
    // a regular file, which is all we go on to read.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        int err = errno;
        if (err == ENOENT || err == ENOTDIR) return Fail(ReadStatus::Missing, why, "is missing", out);
        if (err == EISDIR) return Fail(ReadStatus::NotRegular, why, "is a folder, not a file", out);
        if (err == ENXIO) return Fail(ReadStatus::NotRegular, why, "is not a regular file", out);
        return Fail(ReadStatus::Failed, why, "cannot be opened: " + std::generic_category().message(err),
                    out);
    }
    struct FdCloser {
        int fd;
        ~FdCloser() { ::close(fd); }
    } closer{fd};

    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return Fail(ReadStatus::Failed, why, "cannot be examined: " + std::generic_category().message(errno),
                    out);
    if (!S_ISREG(st.st_mode)) return Fail(ReadStatus::NotRegular, why, KindText(st.st_mode), out);
    const auto tooLarge = [&] {
        return Fail(ReadStatus::TooLarge, why, "is larger than the " + SizeText(maxBytes) + " allowed", out);
    };
    if (st.st_size < 0 || static_cast<unsigned long long>(st.st_size) > maxBytes) return tooLarge();

    // One read of the announced size; a file that grows meanwhile is read on up to the cap.
    std::size_t size = static_cast<std::size_t>(st.st_size);
    out.resize(size + 1);
    std::size_t done = 0;
    for (;;) {
        if (done == out.size()) {
            if (out.size() > maxBytes) return tooLarge();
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
    out.resize(done);
    return ReadStatus::Ok;
}

}  // namespace engine
