/*
 * Turns a GUID into a twelve-character installation identifier by XORing parts of it with the
 * first four bytes of data4, keeping nine bytes and Base64-encoding them. When GUID creation
 * fails, MakeInstallIdentifier builds a version-4 GUID from four 32-bit random draws instead and
 * prefixes the result with "null".
 */
#include "uuidtool/InstallIdentifier.h"

#include <openssl/evp.h>

namespace {

uint32_t BigEndian32(const uint8_t* bytes) {
    return (uint32_t{bytes[0]} << 24) | (uint32_t{bytes[1]} << 16) | (uint32_t{bytes[2]} << 8) | bytes[3];
}

void PutBigEndian32(uint8_t* bytes, uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes[i] = static_cast<uint8_t>(value >> (24 - 8 * i));
    }
}

// A failed draw contributes zero bits, so even with every draw failing the fallback still yields a
// GUID, one with only its version and variant bits set.
uint64_t Random64(const IdentifierSources& sources) {
    uint64_t high = sources.random32().value_or(0);
    uint64_t low = sources.random32().value_or(0);
    return (high << 32) | low;
}

}  // namespace

platform::Guid FallbackGuid(uint64_t first, uint64_t second) {
    platform::Guid guid;
    guid.data1 = static_cast<uint32_t>(first >> 32);
    guid.data2 = static_cast<uint16_t>(first >> 16);
    // (first & 0x0FFF) is at most 0x0FFF, so adding 0x4000 never carries: the result is always
    // 0x4xxx, version nibble 4.
    guid.data3 = static_cast<uint16_t>((first & 0x0FFF) + 0x4000);
    // Clearing the top two bits and then setting the top one leaves the variant pattern 1 0 in the
    // first byte of data4.
    const uint32_t variantHalf = (static_cast<uint32_t>(second >> 32) & 0x3FFFFFFF) | 0x80000000;
    PutBigEndian32(guid.data4.data(), variantHalf);
    PutBigEndian32(guid.data4.data() + 4, static_cast<uint32_t>(second));
    return guid;
}

std::array<uint8_t, 9> IdentifierBytes(const platform::Guid& guid) {
    const uint32_t key = BigEndian32(guid.data4.data());
    const uint32_t first = guid.data1 ^ key;
    const uint32_t middle = guid.data3 ^ key;
    const uint32_t last = BigEndian32(guid.data4.data() + 4) ^ key;
    return {
        static_cast<uint8_t>(first),     static_cast<uint8_t>(first >> 8),  static_cast<uint8_t>(first >> 16),
        static_cast<uint8_t>(middle),    static_cast<uint8_t>(middle >> 8), static_cast<uint8_t>(last),
        static_cast<uint8_t>(last >> 8), static_cast<uint8_t>(last >> 16),  static_cast<uint8_t>(last >> 24)};
}

std::string EncodeIdentifier(const std::array<uint8_t, 9>& bytes) {
    // Nine bytes are exactly three Base64 groups, so EVP_EncodeBlock writes twelve characters with
    // no padding plus a terminating zero, which is why the buffer holds 13.
    unsigned char text[13] = {};
    EVP_EncodeBlock(text, bytes.data(), static_cast<int>(bytes.size()));
    return std::string(reinterpret_cast<const char*>(text), 12);
}

std::string MakeInstallIdentifier(const IdentifierSources& sources) {
    if (std::optional<platform::Guid> guid = sources.createGuid()) {
        return EncodeIdentifier(IdentifierBytes(*guid));
    }
    const uint64_t first = Random64(sources);
    const uint64_t second = Random64(sources);
    return "null" + EncodeIdentifier(IdentifierBytes(FallbackGuid(first, second)));
}
