#include "engine/ProgramLocator.h"

#include <filesystem>

#include "platform/ExecutablePath.h"
#include "platform/Process.h"

std::optional<std::string> FindProgram(const std::string& name) {
    // An unknown executable folder must not turn into a look in the current folder.
    if (const auto dir = platform::ExecutableDir(); !dir.empty()) {
        const std::string beside = (dir / name).string();
        if (platform::IsExecutableFile(beside)) {
            return beside;
        }
    }
    return platform::FindOnPath(name);
}
