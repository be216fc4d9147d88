#pragma once

#include <functional>

#include "engine/EngineEvents.h"
#include "engine/ImageJob.h"

// What a worker does with its job; CompressImageJob unless a test puts something else in.
using ImageJobRunner = std::function<ImageJobResult(const ImageJob&)>;

// The body of one ImageWorker thread: runs the job and posts its ImageJobResult, whatever happened. Nothing
// escapes: an exception out of the runner becomes a failed result, so every job that starts also ends.
void RunImageWorker(const ImageJob& job, const ImageJobRunner& runner, EngineEventReceiver& receiver);
