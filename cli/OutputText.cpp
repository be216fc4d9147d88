/*
 * Checks and escapes raw bytes (file names, messages) before they reach output. SequenceLength is
 * the single decoder: it accepts one well-formed UTF-8 sequence at the front of the text or
 * returns 0. IsValidUtf8 and ReplaceInvalidUtf8 walk the text by whole sequences with it.
 * PercentEscapedBytes and EscapeForLine work byte by byte and ignore UTF-8 entirely.
 */
#include "cli/OutputText.h"

#include <cstdint>
#include <cstdio>

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// The length of the well-formed UTF-8 sequence at the start of text; 0 when it is not one.
size_t SequenceLength(std::string_view text) {
    // Bytes are cast to uint8_t so that values of 0x80 and above compare as unsigned.
    const auto byte = [&text](size_t i) { return static_cast<uint8_t>(text[i]); };
    const uint8_t lead = byte(0);
    if (lead < 0x80) {
        return 1;
    }
    size_t length = 0;
    uint8_t low = 0x80;  // the bounds of the second byte exclude overlong forms and surrogates
    uint8_t high = 0xBF;
    // 0xC0 and 0xC1 fall through to the else branch, because they can only start overlong two-byte
    // forms. Continuation bytes 0x80–0xBF and leads 0xF5–0xFF are rejected the same way.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // After 0xE0 the second byte must be at least 0xA0, so "\xE0\x80\x80" fails as overlong.
        // After 0xED it must be at most 0x9F, which keeps out the surrogates.
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        // 0xF0 needs a second byte of 0x90 or more (no overlong form), and 0xF4 allows at most
        // 0x8F, which caps the code point at U+10FFFF.
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // The size check comes first, so a sequence cut off at the end returns 0 before byte(1) reads
    // past the text.
    if (text.size() < length || byte(1) < low || byte(1) > high) {
        return 0;
    }
    for (size_t i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xBF) {
            return 0;
        }
    }
    return length;
}

std::string Hex(const char* format, unsigned char byte) {
    char text[8];
    std::snprintf(text, sizeof text, format, byte);
    return text;
}

}  // namespace

bool IsValidUtf8(std::string_view text) {
    while (!text.empty()) {
        const size_t length = SequenceLength(text);
        if (length == 0) {
            return false;
        }
        text.remove_prefix(length);
    }
    return true;
}

std::string ReplaceInvalidUtf8(std::string_view text) {
    std::string valid;
    valid.reserve(text.size());
    while (!text.empty()) {
        const size_t length = SequenceLength(text);
        if (length == 0) {
            // Only one byte is replaced at a time. The truncated "\xE2\x82" therefore yields two
            // replacements: the lead fails on size, then the lone continuation byte fails on its
            // own.
            valid += kReplacement;
            text.remove_prefix(1);
        } else {
            valid += text.substr(0, length);
            text.remove_prefix(length);
        }
    }
    return valid;
}

std::string PercentEscapedBytes(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // The space is escaped too, since the test is strictly greater than ' '. For example, "a
        // b%" becomes "a%20b%25".
        escaped += byte > ' ' && byte <= '~' && byte != '%' ? std::string(1, c) : Hex("%%%02X", byte);
    }
    return escaped;
}

std::string EscapeForLine(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
            case '\n':
                escaped += "\\n";
                break;
            case '\r':
                escaped += "\\r";
                break;
            case '\t':
                escaped += "\\t";
                break;
            case '\\':
                escaped += "\\\\";
                break;
            default:
                // C0 controls and DEL become "\xXX" (0x1B gives "\x1B"). Bytes of 0x80 and above
                // pass through unchanged.
                escaped += byte < 0x20 || byte == 0x7F ? Hex("\\x%02X", byte) : std::string(1, c);
        }
    }
    return escaped;
}
