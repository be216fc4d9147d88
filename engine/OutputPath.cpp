#include "engine/OutputPath.h"

#include <filesystem>
#include <system_error>

namespace {

bool PathTaken(const std::string& path) {
    std::error_code error;
    // A path that exists in any form (even a folder or a dangling link) is not free for the result. A
    // folder that cannot be searched reports "none": the name is taken as free and the encoder's write
    // fails, rather than counting up for ever.
    const auto type = std::filesystem::symlink_status(path, error).type();
    return type != std::filesystem::file_type::not_found && type != std::filesystem::file_type::none;
}

}  // namespace

std::string MakeUniqueOutputPath(const std::string& outputDir, const std::string& fileName,
                                 const std::string& extension) {
    const auto dot = fileName.rfind('.');
    const std::string baseName = dot == std::string::npos ? fileName : fileName.substr(0, dot);
    std::string folder = outputDir;
    if (folder.empty() || folder.back() != '/') {
        folder += '/';
    }
    std::string candidate = folder + baseName + "." + extension;
    for (int number = 2; PathTaken(candidate); ++number) {
        candidate = folder + baseName + "(" + std::to_string(number) + ")." + extension;
    }
    return candidate;
}
