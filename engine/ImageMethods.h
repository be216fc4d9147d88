#pragma once

#include <string>

#include "engine/ImageJob.h"

// The four compression methods. Each takes the source file's bytes and returns the bytes of the
// result file; the caller writes them. Library errors come out as exceptions derived from
// std::exception (the image worker turns them into a failed result).

// Strip, quality by level, resize, written as JPEG (transparency shows white).
std::string CompressJpeg(const ImageJob& job, const std::string& source);

// Strip, quality by level, resize, written in a newer photo format: "WEBP", "AVIF" or "HEIC" (transparency
// is kept).
std::string CompressPhoto(const ImageJob& job, const std::string& source, const char* format);

// Strip, resize, colour reduction by level (dithered where that looks closer), written as a palette PNG.
std::string CompressPng(const ImageJob& job, const std::string& source);

// Strip, resize, one colour reduction by level, written as BMP.
std::string CompressBmp(const ImageJob& job, const std::string& source);

// Every frame stripped, given the level's colour fuzz and resized from its own size; frames dropped by
// the job's drop setting; transparency optimised across the kept frames; written as one animation.
std::string CompressGif(const ImageJob& job, const std::string& source);
