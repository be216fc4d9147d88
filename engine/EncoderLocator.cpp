#include "engine/EncoderLocator.h"

#include <filesystem>

#include "platform/ExecutablePath.h"
#include "platform/Process.h"

namespace {

constexpr const char* kEncoderName = "ffmpeg";

}  // namespace

std::optional<std::string> FindEncoder() {
    const std::string beside = (std::filesystem::path(platform::ExecutableDir()) / kEncoderName).string();
    if (platform::IsExecutableFile(beside)) {
        return beside;
    }
    return platform::FindOnPath(kEncoderName);
}
