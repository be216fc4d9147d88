/*
 * Runs one image job and posts exactly one result for it.
 */
#include "engine/ImageWorker.h"

#include <exception>
#include <utility>

void RunImageWorker(const ImageJob& job, const ImageJobRunner& runner, EngineEventReceiver& receiver) {
    ImageJobResult result;
    try {
        result = runner(job);
    } catch (const std::exception& e) {
        result.written = false;
        result.error = e.what();
    } catch (...) {
        result.written = false;
        result.error = "unknown error";
    }
    // Set after the try, so failed results carry the job's id too, and any id the runner returned
    // is overwritten.
    result.taskId = job.taskId;
    receiver.PostEvent(std::move(result));
}
