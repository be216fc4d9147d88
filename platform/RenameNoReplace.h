#pragma once

#include <string>

namespace platform {

// Moves the file at `from` to `to` in one step, but only when nothing exists at `to`: an existing file
// is never replaced, even by another process racing for the same name. 0 on success, else the errno
// value (EEXIST when the name is taken). Both paths must be on one file system.
int RenameNoReplace(const std::string& from, const std::string& to);

}  // namespace platform
