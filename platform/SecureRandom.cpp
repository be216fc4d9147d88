/*
 * Fills buffers from getrandom, looping because one call may return fewer bytes than asked or be
 * interrupted by a signal; SecureRandom32 fills a single uint32_t through it.
 */
#include "platform/SecureRandom.h"

#include <sys/random.h>

#include <cerrno>

namespace platform {

bool FillSecureRandom(void* buffer, size_t size) {
    auto* bytes = static_cast<unsigned char*>(buffer);
    while (size > 0) {
        // With flags 0 getrandom blocks until the kernel's pool is initialised; EINTR retries, any
        // other error fails the whole fill.
        ssize_t got = ::getrandom(bytes, size, 0);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes += got;
        size -= static_cast<size_t>(got);
    }
    return true;
}

std::optional<uint32_t> SecureRandom32() {
    uint32_t value = 0;
    if (!FillSecureRandom(&value, sizeof value)) {
        return std::nullopt;
    }
    return value;
}

}  // namespace platform
