/*
 * Writes to one process-wide sink whose pointer is atomic, so it can be swapped from any thread.
 * Each message is flushed at once.
 */
#include "engine/EngineLog.h"

#include <atomic>
#include <cstdarg>

namespace {

std::atomic<std::FILE*> logSink{stdout};

}  // namespace

void EngineLog(const char* format, ...) {
    std::FILE* sink = logSink.load();
    if (sink == nullptr) {
        return;
    }
    va_list arguments;
    va_start(arguments, format);
    std::vfprintf(sink, format, arguments);
    va_end(arguments);
    std::fflush(sink);
}

void SetEngineLogSink(std::FILE* sink) {
    logSink.store(sink);
}
