#pragma once

#include <cstdio>

// Diagnostic lines of the engine ("idleTaskList task_id: %d" and the like). They go to standard output
// unless a front end redirects them: the command-line tool keeps its standard output for results.
void EngineLog(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Where the diagnostic lines go from now on; nullptr silences them.
void SetEngineLogSink(std::FILE* sink);
