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
#include "engine/ImageDispatcher.h"
#include "engine/ImageQueue.h"
#include "engine/JobRecords.h"
#include "settings/ConfigSnapshot.h"

// The images of a command-line run: one ImageQueue and its dispatcher (three jobs at a time), every
// file queued at once in the order given, the options of the command line in place of the
// configuration where given.
class ImageBatch : public JobBatch {
  public:
    // files: the index of each file's outcome and its entry. outputDir empty: the configured folder.
    ImageBatch(const CliOptions& options, const ConfigSnapshot& config, const std::string& outputDir,
               std::vector<std::pair<size_t, FileEntry>> files, std::vector<FileOutcome>& outcomes,
               CliReporter& reporter, EngineEventReceiver& receiver);
    ~ImageBatch() override;

    bool Handle(const EngineEvent& event) override;
    bool Done() const override { return pending_.empty(); }
    void Stop() override;
    void ReportUnfinished(const std::string& why) override;

  private:
    void Finished(const ImageJobResult& record);

    std::vector<FileOutcome>& outcomes_;
    CliReporter& reporter_;
    ImageQueue queue_;
    std::map<int32_t, size_t> outcomeOfTask_;
    std::set<int32_t> pending_;  // the tasks without an outcome yet
    std::unique_ptr<ImageDispatcher> dispatcher_;
};
