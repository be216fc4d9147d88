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

std::string BaseName(const std::string& fileName) {
    const auto dot = fileName.rfind('.');
    return dot == std::string::npos ? fileName : fileName.substr(0, dot);
}

std::string FolderPrefix(const std::string& outputDir) {
    return outputDir.empty() || outputDir.back() != '/' ? outputDir + '/' : outputDir;
}

}  // namespace

std::string MakeUniqueOutputPath(const std::string& outputDir, const std::string& fileName,
                                 const std::string& extension) {
    const std::string baseName = BaseName(fileName);
    const std::string folder = FolderPrefix(outputDir);
    std::string candidate = folder + baseName + "." + extension;
    for (int number = 2; PathTaken(candidate); ++number) {
        candidate = folder + baseName + "(" + std::to_string(number) + ")." + extension;
    }
    return candidate;
}

std::string PartialOutputPath(const std::string& outputDir, const std::string& fileName,
                              const std::string& extension, int attempt) {
    const std::string number = attempt > 1 ? std::to_string(attempt) : "";
    return FolderPrefix(outputDir) + "." + BaseName(fileName) + ".partial" + number + "." + extension;
}
