#pragma once

#include <string>

// A path in outputDir for the result of compressing fileName into the format with the given extension,
// that names no existing file: "clip.final.mov" gives "clip.final.mp4", then "clip.final(2).mp4",
// "clip.final(3).mp4"... so an earlier result is never overwritten.
std::string MakeUniqueOutputPath(const std::string& outputDir, const std::string& fileName,
                                 const std::string& extension);

// The name a result is written under until it is complete and checked: hidden in outputDir, with the
// result's extension (the encoder picks the container by it). attempt 1 gives ".clip.final.partial.mp4",
// attempt 2 ".clip.final.partial2.mp4"...
std::string PartialOutputPath(const std::string& outputDir, const std::string& fileName,
                              const std::string& extension, int attempt);
