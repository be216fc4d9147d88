#pragma once

#include <string>
#include <vector>

#include "engine/JobRecords.h"

// Files and folders handed to the window from outside its add buttons (the command line, a second
// start, a drop), sorted to the list that takes each. Folders are scanned as the add-folder buttons
// scan them; a file is a video or an image by the lists' extensions, else it is refused.
struct SortedPaths {
    std::vector<FileEntry> videos;
    std::vector<FileEntry> images;
    std::vector<std::string> refused;  // the file names of what neither list takes
};

SortedPaths SortIncomingPaths(const std::vector<std::string>& paths);
