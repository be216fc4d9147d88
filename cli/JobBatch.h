#pragma once

#include <string>

#include "engine/EngineEvents.h"

// The files of one kind (videos, images) of a command-line run, compressed by their engine queue.
// The run loop hands every posted event to each batch in turn until one takes it.
class JobBatch {
  public:
    virtual ~JobBatch() = default;

    // Handles the event when it is this batch's; false if not.
    virtual bool Handle(const EngineEvent& event) = 0;
    // True once every file of the batch has its outcome.
    virtual bool Done() const = 0;
    // Stops the batch's engine: a running encoder is ended and its partial output removed, running image
    // jobs are waited for, waiting jobs never start. The results of the jobs that ran are posted by then.
    virtual void Stop() = 0;
    // Gives every file still without an outcome the failure `why` and reports it.
    virtual void ReportUnfinished(const std::string& why) = 0;
};
