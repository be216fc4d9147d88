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
    : outcomes_(outcomes), reporter_(reporter), remaining_(files.size()) {
    if (options.crf) {
        queue_.UiOptions().qualitySlider = *options.crf;
        queue_.UiOptions().qualityCheck = true;
    }
    queue_.UiOptions().balancedCheck = options.balancedPreset.value_or(false);
    int32_t taskId = 0;
    for (auto& [outcome, entry] : files) {
        ++taskId;
        outcomeOfTask_[taskId] = outcome;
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
                              Finished(finished.taskId, {});
                              return true;
                          },
                          [this](const VideoFailedRecord& failed) {
                              Finished(failed.taskId,
                                       failed.detail.empty() ? "the encoder failed" : failed.detail);
                              return true;
                          },
                          [](const auto&) { return false; },  // the image batch's
                      },
                      event);
}

void VideoBatch::Finished(int32_t taskId, const std::string& error) {
    FileOutcome& outcome = outcomes_[outcomeOfTask_[taskId]];
    const auto result = error.empty() ? MeasureVideoResult(queue_, taskId) : std::nullopt;
    if (result) {
        outcome.output = result->outputPath;
        outcome.resultSize = result->resultSize;
        outcome.savingPercent = result->savingPercent;
        outcome.finished = true;
    } else {
        outcome.error = error.empty() ? "the encoder wrote no output file" : error;
    }
    queue_.FinishVideoJob(taskId);
    --remaining_;
    reporter_.Done(outcome);
}
