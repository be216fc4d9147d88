#pragma once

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
};
