#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/Guid.h"
#include "platform/SecureRandom.h"

// Where a new identifier gets its randomness; tests put fixed sources in.
struct IdentifierSources {
    // A new GUID, or nullopt when GUID creation failed.
    std::function<std::optional<platform::Guid>()> createGuid = platform::CreateGuid;
    // One 32-bit number from the non-deterministic random source (nullopt counts as 0).
    std::function<std::optional<uint32_t>()> random32 = platform::SecureRandom32;
};

// A random version-4 GUID made of two 64-bit numbers: the first gives data1, data2 and the low 12 bits
// of data3 (version nibble 4 above them), the second gives data4 with the variant bits 1 0 on top.
platform::Guid FallbackGuid(uint64_t first, uint64_t second);

// The nine bytes that make the identifier: data1 and data3 and the last four bytes of data4, each XORed
// with the first four bytes of data4 (big-endian) and taken least significant byte first.
std::array<uint8_t, 9> IdentifierBytes(const platform::Guid& guid);

// The twelve Base64 characters of the nine bytes.
std::string EncodeIdentifier(const std::array<uint8_t, 9>& bytes);

// A new installation identifier: twelve Base64 characters from a new GUID, or "null" followed by twelve
// characters from a random fall-back GUID when GUID creation failed.
std::string MakeInstallIdentifier(const IdentifierSources& sources = {});
