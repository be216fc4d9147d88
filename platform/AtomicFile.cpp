/*
 * Whole-file reading and atomic replacement through POSIX calls. ReadWholeFile reads a regular
 * file in 64 KiB chunks and retries reads cut short by signals. WriteFileAtomically opens a unique
 * temporary file beside the target through OpenTemporary and copies the old mode onto it. It then
 * writes with WriteAll, flushes, closes and renames the temporary over the target, and removes the
 * temporary on any failure.
 */
#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace platform {
namespace {

// Shared by all threads; with the pid it keeps names apart within and across processes, as in
// "a.json.tmp-4242-0".
std::atomic<unsigned> gTemporaryCounter{0};

bool WriteAll(int fd, std::string_view content) {
    while (!content.empty()) {
        // write may take only part of the bytes; the loop goes on with the remainder and retries
        // on EINTR.
        ssize_t written = ::write(fd, content.data(), content.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        content.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

// Opens a fresh temporary file beside the target; O_EXCL makes sure no other writer shares it.
int OpenTemporary(const std::string& path, std::string& temporaryPath) {
    // A name already in use tries the next counter value, up to 100 times; any other error returns
    // -1 at once.
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporaryPath =
            path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(gTemporaryCounter++);
        int fd = ::open(temporaryPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    return -1;
}

}  // namespace

std::optional<std::string> ReadWholeFile(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    struct stat info {};
    // A directory or device opens but is rejected here.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    std::string content;
    char buffer[65536];
    for (;;) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (got == 0) {
            break;
        }
        content.append(buffer, static_cast<size_t>(got));
    }
    ::close(fd);
    return content;
}

bool WriteFileAtomically(const std::string& path, std::string_view content) {
    std::string temporaryPath;
    int fd = OpenTemporary(path, temporaryPath);
    if (fd < 0) {
        return false;
    }
    struct stat old {};
    bool ok = true;
    if (::stat(path.c_str(), &old) == 0) {
        // The mask keeps permission and special bits from the old file; a new file gets 0666 minus
        // the umask.
        ok = ::fchmod(fd, old.st_mode & 07777) == 0;
    }
    ok = ok && WriteAll(fd, content) && ::fsync(fd) == 0;
    // close runs even after an earlier failure so the descriptor is freed, and its own failure
    // also counts.
    ok = (::close(fd) == 0) && ok;
    // Renaming within the same folder replaces the target in one step.
    ok = ok && ::rename(temporaryPath.c_str(), path.c_str()) == 0;
    if (!ok) {
        ::unlink(temporaryPath.c_str());
    }
    return ok;
}

}  // namespace platform
