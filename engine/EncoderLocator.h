#pragma once

#include <optional>
#include <string>

// The encoder program: "ffmpeg" in the folder of the running executable, else the first "ffmpeg" on
// PATH; nullopt when there is neither.
std::optional<std::string> FindEncoder();
