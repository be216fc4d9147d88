#pragma once

#include <cstdint>
#include <string>

// The pixel memory the image library will need for the picture in `path`, from its header alone:
// width x height x 8 bytes for every frame (four 16-bit channels per pixel). 0 when the file cannot be
// read or its header makes no sense; such a job fails on its own soon enough.
uint64_t EstimateImageMemory(const std::string& path);
