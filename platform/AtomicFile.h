#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The whole content of a regular file; nullopt when it is missing, not a regular file or unreadable.
std::optional<std::string> ReadWholeFile(const std::string& path);

// Replaces the file's content as one step: the bytes go to a temporary file in the same folder, which is
// flushed to disk and then renamed over the target. A reader sees either the old or the new content, and
// a failed write leaves the old file untouched and no temporary file behind. An existing file keeps its
// permission bits. Returns false when any step failed.
bool WriteFileAtomically(const std::string& path, std::string_view content);

}  // namespace platform
