#include "cli/VideoBatch.h"

#include <memory>

#include "engine/VideoJobSettings.h"
#include "engine/VideoResult.h"
#include "platform/Overloaded.h"

namespace {

bool OverridesParams(const CliOptions& options) {
    return options.compressType || options.videoType || options.width || options.audioChannels ||
           options.sampleRate || options.audioBitrate;
}

// The configuration's values with the command line's overrides.
ParamRecord ParamsFor(int32_t taskId, const CliOptions& options) {
    ParamRecord record = ParamRecordFromConfiguration(taskId);
    record.compressType = options.compressType.value_or(record.compressType);
    record.videoType = options.videoType.value_or(record.videoType);
    record.width = options.width.value_or(record.width);
    record.height = options.height.value_or(record.height);
    record.channel = options.audioChannels.value_or(record.channel);
    record.sampleRate = options.sampleRate.value_or(record.sampleRate);
    record.bitrate = options.audioBitrate.value_or(record.bitrate);
    return record;
}

VideoWorkerSetup SetupFor(const std::string& outputDir) {
    VideoWorkerSetup setup;
    if (!outputDir.empty()) {
        setup.outputDir = [outputDir] { return outputDir; };
    }
    return setup;
}

}  // namespace

VideoBatch::VideoBatch(const CliOptions& options, const std::string& outputDir,
                       std::vector<std::pair<size_t, FileEntry>> files, std::vector<FileOutcome>& outcomes,
                       CliReporter& reporter, EngineEventReceiver& receiver)
    : outcomes_(outcomes), reporter_(reporter) {
    if (options.crf) {
        queue_.UiOptions().qualitySlider = *options.crf;
        queue_.UiOptions().qualityCheck = true;
    }
    queue_.UiOptions().balancedCheck = options.balancedPreset.value_or(false);
    int32_t taskId = 0;
    for (auto& [outcome, entry] : files) {
        ++taskId;
        outcomeOfTask_[taskId] = outcome;
        pending_.insert(taskId);
        outcomes_[outcome].sourceSize = entry.fileSize;
        queue_.AddFile(taskId, std::move(entry));
        if (OverridesParams(options)) {
            queue_.SetParamRecord(ParamsFor(taskId, options));
        }
        queue_.EnqueueVideoJob(taskId);
    }
    worker_ = std::make_unique<VideoWorker>(queue_, receiver, SetupFor(outputDir));
}

VideoBatch::~VideoBatch() {
    worker_->Stop();
}

bool VideoBatch::Handle(const EngineEvent& event) {
    return std::visit(Overloaded{
                          [this](const VideoJobTaken& taken) {
                              reporter_.Started(outcomes_[outcomeOfTask_[taken.taskId]].source);
                              return true;
                          },
                          [this](const ProgressRecord& progress) {
                              reporter_.Progress(ProgressPercent(progress), progress.timeMs);
                              return true;
                          },
                          [this](const VideoFinishedRecord& finished) {
                              Finished(finished.taskId, finished.warning);
                              return true;
                          },
                          [this](const VideoFailedRecord& failed) {
                              Failed(failed);
                              return true;
                          },
                          [](const auto&) { return false; },  // the image batch's
                      },
                      event);
}

void VideoBatch::Finished(int32_t taskId, const std::string& warning) {
    FileOutcome& outcome = outcomes_[outcomeOfTask_[taskId]];
    if (const auto result = MeasureVideoResult(queue_, taskId)) {
        outcome.output = result->outputPath;
        outcome.resultSize = result->resultSize;
        outcome.savingPercent = result->savingPercent;
        outcome.warning = warning;
        outcome.finished = true;
    } else {
        outcome.error = "the result file went missing";
    }
    Done(taskId);
}

void VideoBatch::Failed(const VideoFailedRecord& record) {
    FileOutcome& outcome = outcomes_[outcomeOfTask_[record.taskId]];
    outcome.error = record.message;
    outcome.detail = record.detail;
    Done(record.taskId);
}

void VideoBatch::Done(int32_t taskId) {
    queue_.FinishVideoJob(taskId);
    pending_.erase(taskId);
    reporter_.Done(outcomes_[outcomeOfTask_[taskId]]);
}

void VideoBatch::Stop() {
    worker_->Stop();
}

void VideoBatch::ReportUnfinished(const std::string& why) {
    for (const int32_t taskId : pending_) {
        FileOutcome& outcome = outcomes_[outcomeOfTask_[taskId]];
        outcome.error = why;
        reporter_.Done(outcome);
    }
    pending_.clear();
}
