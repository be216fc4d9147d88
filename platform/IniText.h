#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The text-level rules of INI files, kept apart from file access so they can be checked on their own.
// Section and key names match regardless of ASCII case and of blanks around them; lines outside any
// section, comments and lines without "=" are never touched.

// The value of key in section, blanks around it removed and one pair of matching quotes (" or ')
// around it stripped; nullopt when the section or the key is missing.
std::optional<std::string> FindIniValue(std::string_view text, std::string_view section,
                                        std::string_view key);

// The text with key in section set to value. An existing key keeps its line's position and spelling; a
// new key goes after the last entry of the section; a new section is appended at the end. Every other
// line stays as it was, and so do the file's line ends (CR LF or LF). A value that would not read back
// unchanged (blanks at either end, or quotes at both ends) is written inside double quotes.
std::string SetIniValue(std::string_view text, std::string_view section, std::string_view key,
                        std::string_view value);

// Whether a section, key or value can be written without breaking the line structure of the file.
bool IsWritableIniEntry(std::string_view section, std::string_view key, std::string_view value);

// The integer of an INI value as the Windows profile functions read it: blanks skipped, one optional
// sign, then decimal digits up to the first other character (none gives 0); it wraps around on overflow.
int ParseProfileInt(std::string_view text);

}  // namespace platform
