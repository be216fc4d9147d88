#include "platform/RenameNoReplace.h"

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace platform {

namespace {

#ifndef RENAME_NOREPLACE
constexpr unsigned kRenameNoReplace = 1;
#else
constexpr unsigned kRenameNoReplace = RENAME_NOREPLACE;
#endif

// The system call itself, so that a C library without the wrapper still gets the exclusive rename.
int RenameAt2NoReplace(const char* from, const char* to) {
    return static_cast<int>(syscall(SYS_renameat2, AT_FDCWD, from, AT_FDCWD, to, kRenameNoReplace));
}

}  // namespace

int RenameNoReplace(const std::string& from, const std::string& to) {
    if (RenameAt2NoReplace(from.c_str(), to.c_str()) == 0) {
        return 0;
    }
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) {
        return errno;
    }
    // A file system without the exclusive rename: a hard link is refused as well when the name exists,
    // so the name is still taken atomically; the temporary name goes afterwards.
    if (link(from.c_str(), to.c_str()) != 0) {
        return errno;
    }
    unlink(from.c_str());
    return 0;
}

}  // namespace platform
