#pragma once

#include <filesystem>

namespace platform {

// The folder of the running executable (from /proc/self/exe); empty when it can't be read.
// Programs started beside the executable (the encoder, the statistics agent) and the skin are found here.
std::filesystem::path ExecutableDir();

}  // namespace platform
