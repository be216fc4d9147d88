#pragma once

#include <string>

// Whether a new file can be written into folder. The probe creates a file of its own there and removes
// it at once. It is named "compressTmp"; when a file or folder of that name already exists, the probe
// takes "compressTmp-2", "compressTmp-3"... instead, created exclusively, so nothing the user has is
// ever opened, changed or removed.
bool ProbeFolderWritable(const std::string& folder);
