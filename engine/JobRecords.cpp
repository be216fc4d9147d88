/*
 * Builds a file's record from the filesystem and reports failure as nullopt instead of throwing.
 */
#include "engine/JobRecords.h"

#include <filesystem>
#include <system_error>

std::optional<FileEntry> MakeFileEntry(const std::string& path) {
    std::error_code error;
    const std::filesystem::path filePath(path);
    // Missing paths, folders and entries that cannot be queried give nullopt; the error_code
    // overloads do not throw.
    if (!std::filesystem::is_regular_file(filePath, error)) {
        return std::nullopt;
    }
    const auto size = std::filesystem::file_size(filePath, error);
    if (error) {
        return std::nullopt;
    }
    return FileEntry{filePath.filename().string(), path, static_cast<int64_t>(size)};
}
