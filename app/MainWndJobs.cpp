// The main window's job threads: the video worker and the image dispatcher, and the events they post.

#include <QElapsedTimer>

#include "app/ImageListView.h"
#include "app/MainWnd.h"
#include "app/VideoListView.h"
#include "engine/ImageCompressor.h"
#include "engine/ImageDispatcher.h"
#include "engine/ImageSettings.h"
#include "platform/Overloaded.h"
#include "settings/WorkingFolders.h"

namespace {

// Milliseconds of event handling that one call may take before it yields back to the event loop.
constexpr qint64 kMailboxSliceMs = 30;

}  // namespace

// Both engines get jobMailbox_ as their outlet, and TakeMailboxEvents drains it into the lists.
// The image engine is also given tempDir_ and reads its settings through ReadImageSettings.
void CMainWnd::StartJobThreads() {
    videoWorker_ = std::make_unique<VideoWorker>(videoQueue_, jobMailbox_, jobSetup_.video);
    // An empty runner in jobSetup_ falls back to CompressImageJob; a runner that is set takes its
    // place.
    ImageJobRunner runner = jobSetup_.imageRunner ? jobSetup_.imageRunner : ImageJobRunner(CompressImageJob);
    imageDispatcher_ = std::make_unique<ImageDispatcher>(imageQueue_, jobMailbox_, tempDir_,
                                                         ReadImageSettings, std::move(runner));
    // Only the dispatcher gets an explicit Start call here.
    imageDispatcher_->Start();
}

void CMainWnd::TakeMailboxEvents() {
    // Every posted event posted its own wake-up, so events left here are taken at a later wake-up: a
    // burst (thousands of rows found, probes ending) never holds the window longer than this at once.
    QElapsedTimer busy;
    busy.start();
    // The time is checked before each Take, so every call handles at least one event. An event
    // that begins inside the 30 ms runs to its end, even past the slice.
    while (busy.elapsed() < kMailboxSliceMs) {
        const std::optional<WindowEvent> event = jobMailbox_.Take();
        // An empty mailbox ends the call before the slice is used up.
        if (!event) {
            break;
        }
        // Each alternative of WindowEvent needs a lambda here, or visit does not compile.
        std::visit(Overloaded{[this](const EngineEvent& job) { HandleJobEvent(job); },
                              [this](const OnlineEvent& online) { HandleOnlineEvent(online); },
                              [this](const ParamEvent& param) { HandleParamEvent(param); },
                              [this](const ListEvent& list) { HandleListEvent(list); }},
                   *event);
    }
}

// Video records go to the video list and image records to the image list, each one chosen by its
// exact type.
void CMainWnd::HandleJobEvent(const EngineEvent& event) {
    std::visit(Overloaded{
                   [this](const VideoJobTaken& taken) { videoListView_->OnJobTaken(taken); },
                   [this](const ProgressRecord& progress) { videoListView_->OnProgress(progress); },
                   [this](const VideoFinishedRecord& finished) { videoListView_->OnFinished(finished); },
                   [this](const VideoFailedRecord& failed) { videoListView_->OnFailed(failed); },
                   [this](const ImageJobTaken& taken) { imageListView_->OnJobTaken(taken); },
                   [this](const ImageJobResult& result) { imageListView_->OnJobResult(result); },
               },
               event);
}

void CMainWnd::HandleListEvent(const ListEvent& event) {
    std::visit(Overloaded{[this](const FilesFound& found) {
                              // The target says which list asked for the search. Sorted results
                              // answer AddIncomingPaths and are split over both lists by
                              // AddSortedFiles, which also lowers incomingPending_.
                              switch (found.target) {
                                  case FoundFor::VideoList:
                                      videoListView_->OnFilesFound(found);
                                      break;
                                  case FoundFor::ImageList:
                                      imageListView_->OnFilesFound(found);
                                      break;
                                  case FoundFor::Sorted:
                                      AddSortedFiles(found);
                                      break;
                              }
                          },
                          [this](const DurationProbed& probed) { videoListView_->OnDurationProbed(probed); }},
               event);
}
