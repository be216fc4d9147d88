#include "engine/MagickSetup.h"

#include <cstdlib>
#include <mutex>

#include <Magick++.h>

namespace {

// Up to three image workers run at once; letting each of them fan out to every core as well only
// adds switching. MAGICK_THREAD_LIMIT in the environment still overrides this.
constexpr size_t kLibraryThreadsPerOperation = 1;

}  // namespace

void EnsureMagickInitialized() {
    static std::once_flag once;
    std::call_once(once, [] {
        Magick::InitializeMagick(nullptr);
        if (std::getenv("MAGICK_THREAD_LIMIT") == nullptr) {
            Magick::ResourceLimits::thread(kLibraryThreadsPerOperation);
        }
    });
}
