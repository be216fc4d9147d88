// The main window's job threads: the video worker and the image dispatcher, and the events they post.

#include "app/ImageListView.h"
#include "app/MainWnd.h"
#include "app/VideoListView.h"
#include "engine/ImageCompressor.h"
#include "engine/ImageDispatcher.h"
#include "engine/ImageSettings.h"
#include "platform/Overloaded.h"
#include "settings/WorkingFolders.h"

void CMainWnd::StartJobThreads() {
    videoWorker_ = std::make_unique<VideoWorker>(videoQueue_, jobMailbox_, jobSetup_.video);
    ImageJobRunner runner = jobSetup_.imageRunner ? jobSetup_.imageRunner : ImageJobRunner(CompressImageJob);
    imageDispatcher_ = std::make_unique<ImageDispatcher>(imageQueue_, jobMailbox_, tempDir_,
                                                         ReadImageSettings, std::move(runner));
    imageDispatcher_->Start();
}

void CMainWnd::TakeMailboxEvents() {
    while (const std::optional<WindowEvent> event = jobMailbox_.Take()) {
        std::visit(Overloaded{[this](const EngineEvent& job) { HandleJobEvent(job); },
                              [this](const OnlineEvent& online) { HandleOnlineEvent(online); },
                              [this](const ParamEvent& param) { HandleParamEvent(param); },
                              [this](const ListEvent& list) { HandleListEvent(list); }},
                   *event);
    }
}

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
