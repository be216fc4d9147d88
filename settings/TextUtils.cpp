/*
 * Converts between UTF-8 and UTF-16 by decoding the input into code points and encoding them
 * again, with U+FFFD for every malformed sequence or unpaired surrogate, so no conversion fails.
 * The Ansi forms route to the same two converters. Also splits text on a set of delimiters and
 * formats printf-style text into a string or the log.
 */
#include "settings/TextUtils.h"

#include <cstdarg>
#include <cstdio>

#include "platform/Log.h"

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one UTF-8 sequence at text[i], advancing i; overlong forms, surrogates and values beyond
// U+10FFFF count as broken, and a broken sequence consumes one byte.
char32_t DecodeUtf8(std::string_view text, size_t& i) {
    const auto lead = static_cast<unsigned char>(text[i++]);
    if (lead < 0x80) {
        return lead;
    }
    // The lead byte gives the number of continuation bytes, its own payload and the smallest value
    // that needs this many bytes (anything smaller is an overlong form).
    int length = 0;
    char32_t code = 0;
    char32_t minimum = 0;
    // Example: "é" is C3 A9; lead C3 gives length 1 and payload 0x03, and the continuation adds
    // 0x29, so (0x03 << 6) | 0x29 = 0xE9, which is at least 0x80 and is accepted.
    if ((lead & 0xE0) == 0xC0) {
        length = 1;
        code = lead & 0x1F;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 2;
        code = lead & 0x0F;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 3;
        code = lead & 0x07;
        minimum = 0x10000;
    } else {
        // A stray continuation byte (10xxxxxx) or a lead byte of 0xF8 and above ends up here.
        return kReplacement;
    }
    // Continuation bytes are read through j, so on failure i still points just past the lead and
    // the next call starts again at the byte that broke the sequence.
    size_t j = i;
    for (int k = 0; k < length; ++k, ++j) {
        if (j >= text.size() || (static_cast<unsigned char>(text[j]) & 0xC0) != 0x80) {
            return kReplacement;
        }
        code = (code << 6) | (static_cast<unsigned char>(text[j]) & 0x3F);
    }
    // Overlong example: C0 80 decodes to 0, which is below 0x80, so it gives U+FFFD; the 80 byte
    // then decodes on its own as a second U+FFFD.
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        return kReplacement;
    }
    i = j;
    return code;
}

void AppendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

void AppendUtf16(std::u16string& out, char32_t code) {
    if (code < 0x10000) {
        out += static_cast<char16_t>(code);
    } else {
        // Example: U+1F600 minus 0x10000 is 0xF600; its top ten bits, 0x3D, give 0xD83D and its
        // low ten bits, 0x200, give 0xDE00.
        code -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (code >> 10));
        out += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
    }
}

}  // namespace

std::u16string Utf8ToWide(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        AppendUtf16(out, DecodeUtf8(text, i));
    }
    return out;
}

std::string WideToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t code = text[i];
        // Only a high surrogate followed by a low one is combined; a high surrogate at the end of
        // the text or a low surrogate on its own becomes U+FFFD.
        if (code >= 0xD800 && code <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            code = 0x10000 + ((code - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (code >= 0xD800 && code <= 0xDFFF) {
            code = kReplacement;
        }
        AppendUtf8(out, code);
    }
    return out;
}

std::string WideToAnsi(std::u16string_view text) {
    return WideToUtf8(text);
}

std::u16string AnsiToWide(std::string_view text) {
    return Utf8ToWide(text);
}

std::string AnsiToUtf8(std::string_view text) {
    return WideToUtf8(AnsiToWide(text));
}

std::string Utf8ToAnsi(std::string_view text) {
    return WideToAnsi(Utf8ToWide(text));
}

std::vector<std::string> SplitText(std::string_view text, std::string_view delimiters) {
    std::vector<std::string> pieces;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find_first_of(delimiters, start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        // Adjacent delimiters, or one at either end, leave an empty span that is skipped, so
        // "a..b" yields "a" and "b".
        if (end > start) {
            pieces.emplace_back(text.substr(start, end - start));
        }
        start = end + 1;
    }
    return pieces;
}

void PrintLog(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    platform::LogV(platform::LogSeverity::Info, format, arguments);
    va_end(arguments);
}

int FormatText(std::string& buffer, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    // The first vsnprintf uses a copy only to measure the length, because a va_list can't be read
    // twice; the original is kept for the real write.
    va_list copy;
    va_copy(copy, arguments);
    int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (length < 0) {
        va_end(arguments);
        return -1;
    }
    // One extra byte for the NUL that vsnprintf writes; the resize then drops it, so "%d" with 42
    // measures 2, fills 3 bytes and leaves a 2-byte string.
    buffer.assign(static_cast<size_t>(length) + 1, '\0');
    length = std::vsnprintf(buffer.data(), buffer.size(), format, arguments);
    va_end(arguments);
    buffer.resize(length < 0 ? 0 : static_cast<size_t>(length));
    return length;
}
