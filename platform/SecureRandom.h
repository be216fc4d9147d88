#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace platform {

// Fills the buffer from the kernel's non-deterministic random source; false when it is unavailable.
bool FillSecureRandom(void* buffer, size_t size);

// One 32-bit number, uniform over the whole range, from the same source (the counterpart of rand_s).
std::optional<uint32_t> SecureRandom32();

}  // namespace platform
