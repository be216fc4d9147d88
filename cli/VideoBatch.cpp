/*
 * Runs the video files of a command-line run through one VideoQueue and its VideoWorker. The
 * constructor applies the quality options to the queue's UI values. It then gives each file a task
 * id from 1, records the outcome index and source size, adds the file with a ParamRecord built
 * from the configuration plus overrides, and queues it. Handle reports each start and progress and
 * routes finished and failed records. Every end of a task goes through Done, which frees the
 * queue's running place, drops the task from pending and reports it.
 */
#include "cli/VideoBatch.h"

#include <memory>

#include "engine/VideoJobSettings.h"
#include "engine/VideoResult.h"
#include "platform/Overloaded.h"

namespace {

// The configuration's values with the command line's overrides.
ParamRecord ParamsFor(int32_t taskId, const CliOptions& options, const ConfigSnapshot& config) {
    ParamRecord record = ParamRecordFromConfiguration(config, taskId);
    // compressType and videoType are converted by IniValueOf before they replace the record's
    // values.
    if (options.compressType) {
        record.compressType = IniValueOf(*options.compressType);
    }
    if (options.videoType) {
        record.videoType = IniValueOf(*options.videoType);
    }
    // value_or keeps the configuration's value for every option left unset.
    record.width = options.width.value_or(record.width);
    record.height = options.height.value_or(record.height);
    record.channel = options.audioChannels.value_or(record.channel);
    record.sampleRate = options.sampleRate.value_or(record.sampleRate);
    record.bitrate = options.audioBitrate.value_or(record.bitrate);
    return record;
}

VideoWorkerSetup SetupFor(const std::string& outputDir, const CliOptions& options,
                          const ConfigSnapshot& config) {
    VideoWorkerSetup setup;
    // Each callback returns a captured copy, so the worker gets the same values on every call.
    setup.config = [config] { return config; };
    // For an empty outputDir the setup's outputDir stays unset.
    if (!outputDir.empty()) {
        setup.outputDir = [outputDir] { return outputDir; };
    }
    ResultPolicy policy = ResultPolicyFrom(config);
    // OR'd in, so the command line can only switch these policies on.
    policy.keepSmaller |= options.keepSmaller;
    policy.keepDates |= options.keepDates;
    setup.resultPolicy = [policy] { return policy; };
    return setup;
}

}  // namespace

VideoBatch::VideoBatch(const CliOptions& options, const ConfigSnapshot& config, const std::string& outputDir,
                       std::vector<std::pair<size_t, FileEntry>> files, std::vector<FileOutcome>& outcomes,
                       CliReporter& reporter, EngineEventReceiver& receiver)
    : outcomes_(outcomes), reporter_(reporter) {
    VideoUiValues ui;
    // --crf both sets the slider and ticks the quality check. Without it, the UI values keep their
    // defaults.
    if (options.crf) {
        ui.qualitySlider = *options.crf;
        ui.qualityCheck = true;
    }
    // The balanced preset is off unless the option was given.
    ui.balancedCheck = options.balancedPreset.value_or(false);
    queue_.SetUiValues(ui);
    int32_t taskId = 0;
    for (auto& [outcome, entry] : files) {
        ++taskId;
        outcomeOfTask_[taskId] = outcome;
        pending_.insert(taskId);
        outcomes_[outcome].sourceSize = entry.fileSize;
        queue_.AddFile(taskId, std::move(entry));
        // Set for the task just added, because the record is built with that taskId.
        queue_.SetParamRecord(ParamsFor(taskId, options, config));
        queue_.EnqueueVideoJob(taskId);
    }
    // Created only after every file is queued.
    worker_ = std::make_unique<VideoWorker>(queue_, receiver, SetupFor(outputDir, options, config));
}

VideoBatch::~VideoBatch() {
    worker_->Stop();
}

bool VideoBatch::Handle(const EngineEvent& event) {
    return std::visit(Overloaded{
                          [this](const VideoJobTaken& taken) {
                              // Names the file by the source already stored in its outcome.
                              reporter_.Started(outcomes_[outcomeOfTask_[taken.taskId]].source);
                              return true;
                          },
                          [this](const ProgressRecord& progress) {
                              // ProgressPercent's result is passed on as it is, together with the
                              // encoded time.
                              reporter_.Progress(ProgressPercent(progress), progress.timeMs);
                              return true;
                          },
                          [this](const VideoFinishedRecord& finished) {
                              Finished(finished);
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

void VideoBatch::Finished(const VideoFinishedRecord& finished) {
    const int32_t taskId = finished.taskId;
    FileOutcome& outcome = outcomes_[outcomeOfTask_[taskId]];
    // When MeasureVideoResult finds no result, the task ends as a failure instead, with finished
    // left false.
    if (const auto result = MeasureVideoResult(queue_, taskId)) {
        outcome.output = result->outputPath;
        outcome.resultSize = result->resultSize;
        outcome.savingPercent = result->savingPercent;
        // A warning is recorded only for a measured result.
        outcome.warning = finished.warning;
        outcome.kept = finished.kept;
        outcome.finished = true;
    } else {
        outcome.error = "the result file went missing";
    }
    // The success path and the missing-result path both end through Done.
    Done(taskId);
}

void VideoBatch::Failed(const VideoFailedRecord& record) {
    FileOutcome& outcome = outcomes_[outcomeOfTask_[record.taskId]];
    outcome.error = record.message;
    outcome.detail = record.detail;
    Done(record.taskId);
}

void VideoBatch::Done(int32_t taskId) {
    // The running place is freed first, then the task leaves pending, then the outcome is
    // reported.
    queue_.FinishVideoJob(taskId);
    pending_.erase(taskId);
    reporter_.Done(outcomes_[outcomeOfTask_[taskId]]);
}

void VideoBatch::Stop() {
    worker_->Stop();
}

void VideoBatch::ReportUnfinished(const std::string& why) {
    // Ascending task ids, so failures are reported in command-line order within this batch.
    for (const int32_t taskId : pending_) {
        FileOutcome& outcome = outcomes_[outcomeOfTask_[taskId]];
        outcome.error = why;
        reporter_.Done(outcome);
    }
    pending_.clear();
}
