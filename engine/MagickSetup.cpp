#include "engine/MagickSetup.h"

#include <sys/statvfs.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>

#include <Magick++.h>

namespace {

// Up to three image workers run at once, each on its own core share; letting every one of them fan
// out to all cores as well only multiplies the threads. Measured on two cores (bench/image_bench.sh):
// a limit of 2 gave no shorter runs, alone or three at a time, since most of the time goes to the
// codecs and to dithering, which run on one thread anyway. MAGICK_THREAD_LIMIT still overrides this.
constexpr size_t kLibraryThreadsPerOperation = 1;

// Shared memory that spilled pixel caches may use instead of files on disk.
constexpr const char* kMemoryBackedFolder = "/dev/shm";

// The library's memory limit (its policy) holds for the whole process, so three jobs at once run out of
// it sooner than three separate programs would; what does not fit then goes to files in its temporary
// folder. On a disk those cost writes and system time; in shared memory they cost about what memory
// does. Used only when the shared memory could hold the library's whole disk allowance and nobody chose
// a folder through MAGICK_TEMPORARY_PATH.
void PreferMemoryBackedTemporaryFolder() {
    if (std::getenv("MAGICK_TEMPORARY_PATH") != nullptr || access(kMemoryBackedFolder, W_OK | X_OK) != 0) {
        return;
    }
    struct statvfs space {};
    if (statvfs(kMemoryBackedFolder, &space) != 0 ||
        static_cast<MagickCore::MagickSizeType>(space.f_bavail) * space.f_frsize <
            Magick::ResourceLimits::disk()) {
        return;
    }
    MagickCore::ExceptionInfo* exception = MagickCore::AcquireExceptionInfo();
    MagickCore::SetImageRegistry(MagickCore::StringRegistryType, "temporary-path", kMemoryBackedFolder,
                                 exception);
    MagickCore::DestroyExceptionInfo(exception);
}

}  // namespace

void EnsureMagickInitialized() {
    static std::once_flag once;
    std::call_once(once, [] {
        Magick::InitializeMagick(nullptr);
        if (std::getenv("MAGICK_THREAD_LIMIT") == nullptr) {
            Magick::ResourceLimits::thread(kLibraryThreadsPerOperation);
        }
        PreferMemoryBackedTemporaryFolder();
    });
}
