#include "engine/EncoderLocator.h"

#include <filesystem>

#include "platform/ExecutablePath.h"
#include "platform/Process.h"

namespace {

constexpr const char* kEncoderName = "ffmpeg";

}  // namespace

std::optional<std::string> FindEncoder() {
    // An unknown executable folder must not turn into a look in the current folder.
    if (const auto dir = platform::ExecutableDir(); !dir.empty()) {
        const std::string beside = (dir / kEncoderName).string();
        if (platform::IsExecutableFile(beside)) {
            return beside;
        }
    }
    return platform::FindOnPath(kEncoderName);
}
