#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/ChildReaper.h"

// Starts program with the given arguments (no shell: each argument arrives as it is), standard input
// from /dev/null, and returns at once; reaper reaps the child when it ends, so no zombie is left. False
// when the program could not be started.
bool StartDetached(const std::filesystem::path& program, const std::vector<std::string>& args,
                   platform::ChildReaper& reaper);

// Starts a downloaded installer: marks the file executable for its owner and starts it. The caller
// ends the process right after (EndProcessNow), so the system adopts and reaps the installer.
bool StartInstaller(const std::filesystem::path& installer);

// Ends the process at once with code, without running destructors of objects other threads may use.
[[noreturn]] void EndProcessNow(int code);
