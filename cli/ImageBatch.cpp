/*
 * Runs the image files of a command-line run through one ImageQueue and its dispatcher. The
 * constructor gives each file a task id, maps it to the index of its outcome, fills in the source
 * size, queues the job, and then starts the dispatcher with a settings callback that lays the
 * command line over the configuration. Handle takes the image events from the shared receiver.
 * Finished fills the outcome and reports it. ReportUnfinished fails every task still pending, and
 * both Stop and the destructor stop the dispatcher.
 */
#include "cli/ImageBatch.h"

#include <string>

#include "engine/ImageJobFinish.h"
#include "engine/ImageOutputPlan.h"
#include "engine/ImageSettings.h"
#include "platform/Overloaded.h"
#include "settings/WorkingFolders.h"

namespace {

// The configuration's image options with the command line's overrides. A box turns custom size on,
// a drop index frame dropping.
ImageSettings SettingsFor(const CliOptions& options, const ConfigSnapshot& config,
                          const std::string& outputDir) {
    ImageSettings settings = ImageSettingsFrom(config);
    // An empty outputDir falls back to the configured output folder.
    settings.outputDir = outputDir.empty() ? GetOutputDir(config) : outputDir;
    settings.compressType = options.imageCompressType.value_or(settings.compressType);
    settings.imageType = options.imageType.value_or(settings.imageType);
    settings.ratioIndex = options.imageRatioIndex.value_or(settings.ratioIndex);
    // Only the width is checked here. The constructor hands box texts to the queue only when both
    // width and height are given.
    if (options.boxWidth) {
        settings.customSizeOn = 1;
    }
    // The command-line flags are OR'd in, so they can turn keepSmaller or keepDates on but never
    // turn off what the configuration set.
    settings.resultPolicy.keepSmaller |= options.keepSmaller;
    settings.resultPolicy.keepDates |= options.keepDates;
    if (options.gifDropIndex) {
        settings.frameDropOn = 1;
        settings.frameDropIndex = *options.gifDropIndex;
    }
    return settings;
}

}  // namespace

ImageBatch::ImageBatch(const CliOptions& options, const ConfigSnapshot& config, const std::string& outputDir,
                       std::vector<std::pair<size_t, FileEntry>> files, std::vector<FileOutcome>& outcomes,
                       CliReporter& reporter, EngineEventReceiver& receiver)
    : outcomes_(outcomes), reporter_(reporter) {
    // The front end has no size fields: the box of --box stands in for them.
    if (options.boxWidth && options.boxHeight) {
        queue_.SetBoxTexts(std::to_string(*options.boxWidth), std::to_string(*options.boxHeight));
    }
    // Task ids start at 1 and follow the order of `files`. For example, images at outcome indices
    // 0, 2 and 5 become tasks 1, 2 and 3.
    int32_t taskId = 0;
    for (auto& [outcome, entry] : files) {
        ++taskId;
        outcomeOfTask_[taskId] = outcome;
        pending_.insert(taskId);
        // Set before the entry is moved into the queue, since `entry` is empty after the move.
        outcomes_[outcome].sourceSize = entry.fileSize;
        queue_.AddFile(taskId, std::move(entry));
        queue_.EnqueueImageJob(taskId);
    }
    // The lambda captures copies of options, config and outputDir, so the callback does not depend
    // on the constructor's arguments staying alive.
    dispatcher_ = std::make_unique<ImageDispatcher>(
        queue_, receiver, GetAppDataSubdir(kTempSubdir),
        [options, config, outputDir] { return SettingsFor(options, config, outputDir); });
    // Started only after every file is queued.
    dispatcher_->Start();
}

ImageBatch::~ImageBatch() {
    dispatcher_->Stop();
}

bool ImageBatch::Handle(const EngineEvent& event) {
    return std::visit(Overloaded{
                          [](const ImageJobTaken&) { return true; },
                          [this](const ImageJobResult& result) {
                              Finished(result);
                              return true;
                          },
                          [](const auto&) { return false; },  // the video batch's
                      },
                      event);
}

void ImageBatch::Finished(const ImageJobResult& record) {
    const std::optional<ImageRowResult> row = HandleImageJobResult(queue_, record);
    // With no row, the outcome is left as it is and the task stays pending.
    if (!row) {
        return;
    }
    FileOutcome& outcome = outcomes_[outcomeOfTask_[record.taskId]];
    if (row->failed) {
        outcome.error = row->error;
        outcome.detail = row->detail;
    } else {
        outcome.output = record.outputPath;
        outcome.resultSize = row->resultSize;
        outcome.savingPercent = row->savingPercent;
        outcome.kept = record.kept;
        outcome.finished = true;
    }
    // Erased before reporting, so Done() is already true when the last outcome is reported.
    pending_.erase(record.taskId);
    reporter_.Done(outcome);
}

void ImageBatch::Stop() {
    dispatcher_->Stop();
}

void ImageBatch::ReportUnfinished(const std::string& why) {
    // std::set iterates in ascending task id order, which is the command-line order within this
    // batch.
    for (const int32_t taskId : pending_) {
        FileOutcome& outcome = outcomes_[outcomeOfTask_[taskId]];
        outcome.error = why;
        reporter_.Done(outcome);
    }
    // Cleared so that Done() becomes true and a second call reports nothing.
    pending_.clear();
}
