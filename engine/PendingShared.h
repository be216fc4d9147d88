#pragma once
// TEMPORARY: stand-ins until the shared job records and output-path helpers reach main.
#include <cstdint>
#include <string>

struct FileEntry {
    std::string fileName;
    std::string filePath;
    int64_t fileSize = 0;
};

std::string MakeUniqueOutputPath(const std::string& outputDir, const std::string& fileName,
                                 const std::string& extension);
std::string FormatFileSize(int64_t size);
