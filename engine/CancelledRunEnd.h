#pragma once

#include <cstdint>

#include "engine/ImageMessages.h"

class ImageQueue;
class VideoQueue;

// The end of a run that was cancelled, handled on the receiver's thread in place of the run's finished
// or failed message: a result it wrote in spite of the stop (it was past its last check) is removed,
// and its running place is freed so the next job can start. The row is left alone: it went back to
// its idle look when the job was cancelled. False, and nothing done, when the run was not cancelled.
bool EndCancelledVideoRun(VideoQueue& queue, int32_t taskId);
bool EndCancelledImageRun(ImageQueue& queue, const ImageJobResult& result);
