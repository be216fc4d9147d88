#pragma once

#include <optional>
#include <string>

// The whole content of a file, or nullopt when it cannot be opened or read (with the reason in `error`).
std::optional<std::string> ReadFileBytes(const std::string& path, std::string& error);
