#include "settings/dialogs/WriteProbe.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace {

constexpr const char* kProbeName = "compressTmp";
// Enough free names for any folder a person keeps; past this the folder counts as not writable.
constexpr int kMaxProbeNames = 100;

std::string ProbePath(const std::string& folder, int attempt) {
    std::string path = folder;
    if (path.empty() || path.back() != '/') {
        path += '/';
    }
    path += kProbeName;
    if (attempt > 1) {
        path += '-' + std::to_string(attempt);
    }
    return path;
}

}  // namespace

bool ProbeFolderWritable(const std::string& folder) {
    if (folder.empty()) {
        return false;
    }
    for (int attempt = 1; attempt <= kMaxProbeNames; ++attempt) {
        const std::string path = ProbePath(folder, attempt);
        // O_EXCL: the probe only ever creates a file of its own, never opens an existing one.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd >= 0) {
            ::close(fd);
            ::unlink(path.c_str());
            return true;
        }
        if (errno != EEXIST) {
            return false;
        }
    }
    return false;
}
