/*
 * Resolves the /proc/self/exe link to the running executable and returns its folder, or an empty
 * path when the link cannot be read.
 */
#include "platform/ExecutablePath.h"

#include <system_error>

namespace platform {

std::filesystem::path ExecutableDir() {
    std::error_code error;
    std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return {};
    }
    return executable.parent_path();
}

}  // namespace platform
