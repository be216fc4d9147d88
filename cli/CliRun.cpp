#include "cli/CliRun.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <system_error>
#include <utility>
#include <variant>

#include "cli/CliSignals.h"
#include "cli/ImageBatch.h"
#include "cli/JobBatch.h"
#include "cli/VideoBatch.h"
#include "engine/JobRecords.h"
#include "engine/MediaKinds.h"
#include "engine/VideoFailureText.h"
#include "platform/EventQueue.h"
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

// A signal's request to stop the run.
struct StopRequest {
    int signal = 0;
};

// What the run loop waits for: the engine's events and a signal's stop request, in one queue.
using RunEvent = std::variant<EngineEvent, StopRequest>;

// Hands the engine's events into the run's queue.
class EngineEventForwarder : public EngineEventReceiver {
  public:
    explicit EngineEventForwarder(EventQueue<RunEvent>& queue) : queue_(queue) {}
    void PostEvent(EngineEvent event) override { queue_.PostEvent(RunEvent(std::move(event))); }

  private:
    EventQueue<RunEvent>& queue_;
};

void HandOver(const std::vector<std::unique_ptr<JobBatch>>& batches, const EngineEvent& event) {
    for (const auto& batch : batches) {
        if (batch->Handle(event)) {
            return;
        }
    }
}

// Stops every batch, hands them the results their jobs posted meanwhile, and fails what is left.
void StopBatches(const std::vector<std::unique_ptr<JobBatch>>& batches, EventQueue<RunEvent>& queue) {
    for (const auto& batch : batches) {
        batch->Stop();
    }
    while (const auto next = queue.TryTake()) {
        if (const auto* event = std::get_if<EngineEvent>(&*next)) {
            HandOver(batches, *event);
        }
    }
    for (const auto& batch : batches) {
        batch->ReportUnfinished(PlainVideoFailure(VideoFailure::Stopped, {}));
    }
}

}  // namespace

CliRunResult RunCli(const CliOptions& options, CliReporter& reporter) {
    std::vector<FileOutcome> outcomes(options.files.size());
    // A chosen folder (-o, else the configured one) is made here, so that a folder that cannot be made
    // fails every file with a clear reason; without one the engine uses the default folder.
    // configure.ini is read once for the whole run; every job takes its settings from this snapshot.
    const ConfigSnapshot config = ConfigSnapshot::Read();
    const std::string chosenDir = options.outputDir.value_or(config.Text(kOutputDir));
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
        } else if (const MediaKind kind = MediaKindOfName(options.files[i]); kind == MediaKind::Image) {
            images.emplace_back(i, std::move(*entry));
        } else if (kind == MediaKind::Video) {
            videos.emplace_back(i, std::move(*entry));
        } else {
            Fail(outcomes[i], "unsupported file type", reporter);
        }
    }

    EventQueue<RunEvent> queue;
    EngineEventForwarder receiver(queue);
    CliSignals signals([&queue](int signal) { queue.PostEvent(StopRequest{signal}); });
    std::vector<std::unique_ptr<JobBatch>> batches;
    if (!videos.empty()) {
        batches.push_back(std::make_unique<VideoBatch>(options, config, outputDir, std::move(videos),
                                                       outcomes, reporter, receiver));
    }
    if (!images.empty()) {
        batches.push_back(std::make_unique<ImageBatch>(options, config, outputDir, std::move(images),
                                                       outcomes, reporter, receiver));
    }
    const auto allDone = [&batches] {
        return std::all_of(batches.begin(), batches.end(), [](const auto& batch) { return batch->Done(); });
    };
    while (!allDone()) {
        const RunEvent next = queue.Take();
        if (std::holds_alternative<StopRequest>(next)) {
            StopBatches(batches, queue);
            break;
        }
        HandOver(batches, std::get<EngineEvent>(next));
    }
    return {std::move(outcomes), signals.Received()};
}
