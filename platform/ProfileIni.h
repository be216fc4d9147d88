#pragma once

#include <string>
#include <string_view>

namespace platform {

// The profile functions on an INI file. One process-wide lock serialises every call, so a write never
// loses another thread's key; each call reads the file anew (nothing is cached).

// The value of section/key, or the default when the file, the section or the key is missing.
std::string ReadProfileString(std::string_view section, std::string_view key, std::string_view defaultValue,
                              const std::string& path);

// The integer of section/key (see ParseProfileInt), or the default when the key is missing or empty.
int ReadProfileInt(std::string_view section, std::string_view key, int defaultValue, const std::string& path);

// The whole text of the INI file, read once under the same lock (so never half of a write); empty
// when the file is missing or unreadable. Look values up in it with FindIniValue.
std::string ReadProfileText(const std::string& path);

// Sets section/key to value, keeping every other line of the file; the file is created when missing
// (its folder is not). The file is replaced through a temporary file and a rename, so a reader never
// sees half a file and a failed write leaves the old file whole. False when the write failed or the
// names or value hold a line break.
bool WriteProfileString(std::string_view section, std::string_view key, std::string_view value,
                        const std::string& path);

}  // namespace platform
