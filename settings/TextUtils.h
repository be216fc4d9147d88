#pragma once

#include <string>
#include <string_view>
#include <vector>

// Text conversions. Wide text is UTF-16 in std::u16string (what QString holds, so the window layer
// converts without loss); narrow text is UTF-8, which is the system code page here, so the "Ansi" forms
// are UTF-8 too. Malformed input never fails: each broken sequence becomes U+FFFD.

std::string WideToAnsi(std::u16string_view text);
std::string WideToUtf8(std::u16string_view text);
std::u16string AnsiToWide(std::string_view text);
std::u16string Utf8ToWide(std::string_view text);
// Narrow to narrow through UTF-16: well-formed text comes back unchanged, broken sequences as U+FFFD.
std::string AnsiToUtf8(std::string_view text);
std::string Utf8ToAnsi(std::string_view text);

// The pieces of text between any of the delimiter characters; empty pieces are dropped, so "1.0.1720.0"
// split at "." gives four pieces and "a..b" two.
std::vector<std::string> SplitText(std::string_view text, std::string_view delimiters);

// printf-style diagnostic text, logged at the lowest severity (see platform/Log.h).
void PrintLog(const char* format, ...) __attribute__((format(printf, 1, 2)));

// printf-style text into buffer (replacing its content); the length, or -1 when the format failed.
int FormatText(std::string& buffer, const char* format, ...) __attribute__((format(printf, 2, 3)));
