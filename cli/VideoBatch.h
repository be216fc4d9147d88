#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "cli/CliOptions.h"
#include "cli/CliReporter.h"
#include "cli/FileOutcome.h"
#include "cli/JobBatch.h"
#include "engine/JobRecords.h"
#include "engine/VideoQueue.h"
#include "engine/VideoWorker.h"
#include "settings/ConfigSnapshot.h"

// The videos of a command-line run: one VideoQueue and its worker, every file queued at once in the
// order given, the options of the command line in place of the configuration where given.
class VideoBatch : public JobBatch {
  public:
    // files: the index of each file's outcome and its entry. outputDir empty: the configured folder.
    VideoBatch(const CliOptions& options, const ConfigSnapshot& config, const std::string& outputDir,
               std::vector<std::pair<size_t, FileEntry>> files, std::vector<FileOutcome>& outcomes,
               CliReporter& reporter, EngineEventReceiver& receiver);
    ~VideoBatch() override;

    bool Handle(const EngineEvent& event) override;
    bool Done() const override { return pending_.empty(); }
    void Stop() override;
    void ReportUnfinished(const std::string& why) override;

  private:
    void Finished(const VideoFinishedRecord& finished);
    void Failed(const VideoFailedRecord& record);
    void Done(int32_t taskId);

    std::vector<FileOutcome>& outcomes_;
    CliReporter& reporter_;
    VideoQueue queue_;
    std::map<int32_t, size_t> outcomeOfTask_;
    std::set<int32_t> pending_;  // the tasks without an outcome yet
    std::unique_ptr<VideoWorker> worker_;
};
