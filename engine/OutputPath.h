#pragma once

#include <string>

// A path in outputDir for the result of compressing fileName into the format with the given extension,
// that names no existing file: "clip.final.mov" gives "clip.final.mp4", then "clip.final(2).mp4",
// "clip.final(3).mp4"... so an earlier result is never overwritten.
std::string MakeUniqueOutputPath(const std::string& outputDir, const std::string& fileName,
                                 const std::string& extension);
