/*
 * Resolves and creates the program's folders with POSIX calls. EnsureDirChain creates each level
 * of a path from the top down, and the application-data and output-folder helpers build a path
 * from a special folder or from the configuration and pass it through EnsureDirChain. FileExists
 * tests a path by opening it for reading, not by stat alone.
 */
#include "settings/WorkingFolders.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/Log.h"
#include "settings/ConfigKeys.h"
#include "settings/ConfigSnapshot.h"

namespace {

bool Exists(const std::string& path) {
    return ::access(path.c_str(), F_OK) == 0;
}

bool IsFolder(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Makes one level unless it exists already.
bool MakeLevel(const std::string& path) {
    // EEXIST covers a level that was created by something else between the access check and mkdir.
    return Exists(path) || ::mkdir(path.c_str(), 0777) == 0 || errno == EEXIST;
}

}  // namespace

std::string EnsureDirChain(const std::string& path) {
    // The walk starts after the root "/" of an absolute path; doubled and trailing "/" add no level.
    std::string current = (!path.empty() && path.front() == '/') ? "/" : "";
    size_t start = current.size();
    // lastLevel trails current by one level, so each level is made only once the path to it is
    // complete; "/a//b/" makes "/a" inside the loop and "/a/b" after it.
    std::string lastLevel;
    while (start < path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) {
            end = path.size();
        }
        if (end > start) {
            if (!lastLevel.empty() && !MakeLevel(lastLevel)) {
                platform::LogWarning("create dir error fullPath: %s\n", lastLevel.c_str());
            }
            // Skips the separator after the root "/" and before the first level of a relative
            // path.
            if (!current.empty() && current.back() != '/') {
                current += '/';
            }
            current.append(path, start, end - start);
            lastLevel = current;
        }
        start = end + 1;
    }
    if (!lastLevel.empty() && !MakeLevel(lastLevel)) {
        platform::LogWarning("create dir error curPath: %s\n", lastLevel.c_str());
    }
    return path;
}

std::string GetAppDataSubdir(const std::string& relative) {
    std::string base = platform::SpecialFolderPath(platform::SpecialFolder::AppData);
    return EnsureDirChain(base + "/" + relative);
}

std::string GetSpecialFolder(platform::SpecialFolder folder) {
    return platform::SpecialFolderPath(folder);
}

std::string DefaultOutputDir() {
    std::string desktop = GetSpecialFolder(platform::SpecialFolder::Desktop);
    std::string documents = GetSpecialFolder(platform::SpecialFolder::Documents);
    // The desktop path is used when either folder exists; home is used only when neither does.
    if ((!desktop.empty() && IsFolder(desktop)) || (!documents.empty() && IsFolder(documents))) {
        return desktop + "/" + kOutputFolderName;
    }
    return GetSpecialFolder(platform::SpecialFolder::Home) + "/" + kOutputFolderName;
}

std::string GetOutputDir() {
    return GetOutputDir(ConfigSnapshot::Read());
}

std::string GetOutputDir(const ConfigSnapshot& config) {
    const std::string configured = config.Text(kOutputDir);
    // An empty output-dir counts as unset.
    return EnsureDirChain(configured.empty() ? DefaultOutputDir() : configured);
}

bool FileExists(const std::string& path) {
    // O_NONBLOCK: opening a named pipe must not wait for a writer.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        return false;
    }
    struct stat info {};
    // Anything that opens for reading and is not a folder counts, including devices and pipes.
    bool isFile = ::fstat(fd, &info) == 0 && !S_ISDIR(info.st_mode);
    ::close(fd);
    return isFile;
}
