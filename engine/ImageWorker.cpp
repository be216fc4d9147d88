#include "engine/ImageWorker.h"

#include <exception>
#include <memory>

void RunImageWorker(const ImageJob& job, const ImageJobRunner& runner, MessageReceiver& receiver) {
    auto result = std::make_unique<ImageJobResult>();
    try {
        *result = runner(job);
    } catch (const std::exception& e) {
        result->written = false;
        result->error = e.what();
    } catch (...) {
        result->written = false;
        result->error = "unknown error";
    }
    result->taskId = job.taskId;
    receiver.PostMessage(kImageJobResultMessage, reinterpret_cast<uintptr_t>(result.release()), 0);
}
