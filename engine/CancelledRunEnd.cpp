/*
 * Ends runs that were cancelled. Each helper first asks the queue whether the run was cancelled
 * and returns false otherwise. A cancelled run has any result it wrote removed and its job
 * finished in the queue. The video helper finds the written path through the queue. The image
 * helper takes it from the result record's written flag and output path.
 */
#include "engine/CancelledRunEnd.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "engine/ImageQueue.h"
#include "engine/VideoQueue.h"
#include "platform/Log.h"

namespace {

void RemoveResult(const std::string& path) {
    std::error_code error;
    // A false return with no error means the file did not exist, so nothing is logged.
    if (std::filesystem::remove(path, error)) {
        platform::LogInfo("removed the result of a cancelled job: %s\n", path.c_str());
    } else if (error) {
        platform::LogWarning("cannot remove the result of a cancelled job %s: %s\n", path.c_str(),
                             error.message().c_str());
    }
}

}  // namespace

bool EndCancelledVideoRun(VideoQueue& queue, int32_t taskId) {
    if (!queue.IsCancelledRun(taskId)) {
        return false;
    }
    // The worker records an output path only for a run that published its result.
    if (const auto output = queue.FindOutputPath(taskId)) {
        RemoveResult(*output);
    }
    // The job is finished even when removal failed; that failure is only logged.
    queue.FinishVideoJob(taskId);
    return true;
}

bool EndCancelledImageRun(ImageQueue& queue, const ImageJobResult& result) {
    if (!queue.IsCancelledRun(result.taskId)) {
        return false;
    }
    // Nothing is removed unless the record says the file was written and names a path.
    if (result.written && !result.outputPath.empty()) {
        RemoveResult(result.outputPath);
    }
    queue.FinishImageJob(result.taskId);
    return true;
}
