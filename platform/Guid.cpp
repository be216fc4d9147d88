/*
 * Converts between platform::Guid and libuuid's 16-byte form. New GUIDs come from
 * uuid_generate_random, and text is parsed with uuid_parse, both then passing through
 * GuidFromBytes. Text is printed field by field with snprintf.
 */
#include "platform/Guid.h"

#include <uuid/uuid.h>

#include <cstdio>

namespace platform {
namespace {

// libuuid keeps the bytes in text order, so the first three fields are big-endian.
Guid GuidFromBytes(const uuid_t bytes) {
    Guid guid;
    guid.data1 =
        (uint32_t{bytes[0]} << 24) | (uint32_t{bytes[1]} << 16) | (uint32_t{bytes[2]} << 8) | bytes[3];
    // Two bytes make each 16-bit field, the first one high: bytes 0x12 and 0x34 give 0x1234.
    guid.data2 = static_cast<uint16_t>((bytes[4] << 8) | bytes[5]);
    guid.data3 = static_cast<uint16_t>((bytes[6] << 8) | bytes[7]);
    for (size_t i = 0; i < guid.data4.size(); ++i) {
        guid.data4[i] = bytes[8 + i];
    }
    return guid;
}

}  // namespace

std::optional<Guid> CreateGuid() {
    uuid_t bytes;
    uuid_generate_random(bytes);
    // uuid_generate_random reports no failure, so this path always returns a GUID.
    return GuidFromBytes(bytes);
}

std::string GuidToString(const Guid& guid) {
    // The 36 characters of the text form plus the terminator fit in 40.
    char text[40];
    std::snprintf(text, sizeof text, "%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X", guid.data1,
                  guid.data2, guid.data3, guid.data4[0], guid.data4[1], guid.data4[2], guid.data4[3],
                  guid.data4[4], guid.data4[5], guid.data4[6], guid.data4[7]);
    return text;
}

std::optional<Guid> GuidFromString(const std::string& text) {
    uuid_t bytes;
    // Only the exact 36-character form passes; a braced form (38 characters) is rejected before
    // uuid_parse runs.
    if (text.size() != 36 || uuid_parse(text.c_str(), bytes) != 0) {
        return std::nullopt;
    }
    return GuidFromBytes(bytes);
}

}  // namespace platform
