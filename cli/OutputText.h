#pragma once

#include <string>
#include <string_view>

// How names and messages reach standard output. File names on Linux are bytes, not text: a name need
// not be UTF-8 and may hold a line break.

// True when text is well-formed UTF-8 (no stray continuation byte, overlong form, surrogate or code
// point above U+10FFFF).
bool IsValidUtf8(std::string_view text);

// The text with every byte that is not part of well-formed UTF-8 replaced by U+FFFD, so that JSON
// readers take it.
std::string ReplaceInvalidUtf8(std::string_view text);

// The bytes of text as printable ASCII: every byte outside "!" to "~", and "%" itself, as "%XX"
// (upper-case hex), so that the exact bytes of a name can be recovered from JSON.
std::string PercentEscapedBytes(std::string_view text);

// The text for one line of plain output: control characters as "\n", "\r", "\t" or "\xXX", and the
// backslash as "\\", so that a name can never split or forge a result line.
std::string EscapeForLine(std::string_view text);
