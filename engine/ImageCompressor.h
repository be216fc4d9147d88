#pragma once

#include "engine/ImageJob.h"
#include "engine/ImageMessages.h"

// Runs one image job from start to end on the calling thread: chooses the method and the output name,
// compresses, writes the result under a name no other file has. Never throws: every error, the image
// library's included, ends as a result with written == false, and then no output file is left behind.
ImageJobResult CompressImageJob(const ImageJob& job);
