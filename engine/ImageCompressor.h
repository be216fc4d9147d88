#pragma once

#include "engine/ImageJob.h"
#include "engine/ImageMessages.h"

// Runs one image job from start to end on the calling thread: chooses the method and the output name,
// compresses, writes the result under a name no other file has. Never throws: every error, the image
// library's included, ends as a result with written == false, the plain reason in `error` and the
// library's words in `detail`; then no output file is left behind. Once job.stop is requested the job
// gives up at the library's next progress report and fails as stopped.
ImageJobResult CompressImageJob(const ImageJob& job);
