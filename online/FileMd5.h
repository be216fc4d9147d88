#pragma once

#include <filesystem>
#include <string>

// The MD5 digest of the whole file as 32 lower-case hexadecimal digits, or empty when the file cannot
// be read. The file is read in pieces, so memory use does not grow with its size.
std::string GetFileMd5(const std::filesystem::path& path);
