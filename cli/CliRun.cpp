#include "cli/CliRun.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <system_error>

#include "cli/CliSignals.h"
#include "cli/ImageBatch.h"
#include "cli/JobBatch.h"
#include "cli/VideoBatch.h"
#include "engine/EngineLog.h"
#include "engine/JobRecords.h"
#include "engine/VideoFailureText.h"
#include "platform/QueuedMessageReceiver.h"
#include "settings/ConfigKeys.h"

namespace {

// The folder of -o, made absolute and created; the error text when it cannot be made.
std::string PrepareOutputDir(const std::string& dir, std::string& absolute) {
    std::error_code error;
    absolute = std::filesystem::absolute(dir, error).lexically_normal().string();
    if (!error) {
        std::filesystem::create_directories(absolute, error);
    }
    if (!error && !std::filesystem::is_directory(absolute, error)) {
        return "output path " + dir + " is not a folder";
    }
    return error ? "cannot create output folder " + dir + ": " + error.message() : "";
}

void Fail(FileOutcome& outcome, std::string error, CliReporter& reporter) {
    outcome.error = std::move(error);
    reporter.Done(outcome);
}

// Stops every batch, hands them the results their jobs posted meanwhile, and fails what is left.
void StopBatches(const std::vector<std::unique_ptr<JobBatch>>& batches, QueuedMessageReceiver& receiver) {
    for (const auto& batch : batches) {
        batch->Stop();
    }
    while (const auto message = receiver.TakeFor(std::chrono::milliseconds(0))) {
        for (const auto& batch : batches) {
            if (batch->Handle(*message)) {
                break;
            }
        }
    }
    for (const auto& batch : batches) {
        batch->ReportUnfinished(PlainVideoFailure(VideoFailure::Stopped, {}));
    }
}

}  // namespace

CliRunResult RunCli(const CliOptions& options, CliReporter& reporter) {
    // The engine's diagnostic lines would mix with the results on standard output.
    SetEngineLogSink(nullptr);
    std::vector<FileOutcome> outcomes(options.files.size());
    // A chosen folder (-o, else the configured one) is made here, so that a folder that cannot be made
    // fails every file with a clear reason; without one the engine uses the default folder.
    const std::string chosenDir = options.outputDir.value_or(ReadString(kOutputDir));
    std::string outputDir;
    const std::string dirError = chosenDir.empty() ? "" : PrepareOutputDir(chosenDir, outputDir);

    std::vector<std::pair<size_t, FileEntry>> videos;
    std::vector<std::pair<size_t, FileEntry>> images;
    for (size_t i = 0; i < options.files.size(); ++i) {
        outcomes[i].source = options.files[i];
        auto entry = MakeFileEntry(options.files[i]);
        if (!dirError.empty()) {
            Fail(outcomes[i], dirError, reporter);
        } else if (!entry) {
            Fail(outcomes[i], "cannot read the file", reporter);
        } else if (ImageBatch::IsImageFile(options.files[i])) {
            images.emplace_back(i, std::move(*entry));
        } else {
            videos.emplace_back(i, std::move(*entry));
        }
    }

    QueuedMessageReceiver receiver;
    CliSignals signals(receiver);
    std::vector<std::unique_ptr<JobBatch>> batches;
    if (!videos.empty()) {
        batches.push_back(std::make_unique<VideoBatch>(options, outputDir, std::move(videos), outcomes,
                                                       reporter, receiver));
    }
    if (!images.empty()) {
        batches.push_back(std::make_unique<ImageBatch>(options, outputDir, std::move(images), outcomes,
                                                       reporter, receiver));
    }
    const auto allDone = [&batches] {
        return std::all_of(batches.begin(), batches.end(), [](const auto& batch) { return batch->Done(); });
    };
    while (!allDone()) {
        const PostedMessage message = receiver.Take();
        if (message.message == kCliSignalMessage) {
            StopBatches(batches, receiver);
            break;
        }
        for (const auto& batch : batches) {
            if (batch->Handle(message)) {
                break;
            }
        }
    }
    return {std::move(outcomes), signals.Received()};
}
