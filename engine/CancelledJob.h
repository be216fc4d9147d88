#pragma once

// What a cancel found in a queue: the job was waiting (it left the waiting list), running (its run was
// asked to stop; it ends later with its own message), both, or neither.
struct CancelledJob {
    bool wasWaiting = false;
    bool wasRunning = false;
};
