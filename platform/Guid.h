#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace platform {

// A GUID in its four fields; the text form "XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX" shows data1, data2,
// data3 and then the eight bytes of data4 in order.
struct Guid {
    uint32_t data1 = 0;
    uint16_t data2 = 0;
    uint16_t data3 = 0;
    std::array<uint8_t, 8> data4{};

    bool operator==(const Guid&) const = default;
};

// A new random (version 4) GUID from libuuid; nullopt when none could be made.
std::optional<Guid> CreateGuid();

// The upper-case text form of the GUID, without braces.
std::string GuidToString(const Guid& guid);

// The GUID of a text in the upper- or lower-case text form; nullopt when the text is not one.
std::optional<Guid> GuidFromString(const std::string& text);

}  // namespace platform
