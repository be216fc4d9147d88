#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/ListEvents.h"
#include "platform/SerialWorker.h"

class WorkerMailbox;

// Finds files for the lists and the durations of added videos on two background threads of its own,
// so that neither a large folder nor a slow probe holds up the window. What it finds is posted to the
// mailbox; requests are answered in the order they were made. Going away stops both threads.
class ListFeeder {
  public:
    // Gives the playing time in seconds of the media file at a path (ProbeMediaDuration's contract).
    using DurationProbe = std::function<double(const std::string&)>;

    // probe: empty for ProbeMediaDuration.
    ListFeeder(WorkerMailbox& mailbox, DurationProbe probe);

    // The files of the folder that the list takes, in name order, in parts of a bounded size.
    void ScanFolder(FoundFor list, const std::string& folder);
    // Files and folders sorted to the list that takes each, as one part.
    void SortPaths(const std::vector<std::string>& paths);
    void ProbeDuration(int32_t taskId, const std::string& path);

  private:
    WorkerMailbox& mailbox_;
    DurationProbe probe_;
    SerialWorker probes_;
    SerialWorker scans_;
};

// The canonical form of the path (links and "." and ".." resolved), or the path made absolute and
// normal when it cannot be resolved. Two names of one file give one key.
std::string CanonicalKey(const std::string& path);

// The entries with their keys.
std::vector<FoundFile> WithKeys(std::vector<FileEntry> entries);
