// The main window's job threads: the video worker and the image dispatcher, and the messages they post.

#include "app/ImageListView.h"
#include "app/MainWnd.h"
#include "app/VideoListView.h"
#include "engine/ImageCompressor.h"
#include "engine/ImageDispatcher.h"
#include "engine/ImageSettings.h"
#include "settings/WorkingFolders.h"

void CMainWnd::StartJobThreads() {
    videoWorker_ = std::make_unique<VideoWorker>(videoQueue_, jobMailbox_, jobSetup_.video);
    ImageJobRunner runner = jobSetup_.imageRunner ? jobSetup_.imageRunner : ImageJobRunner(CompressImageJob);
    imageDispatcher_ = std::make_unique<ImageDispatcher>(
        imageQueue_, jobMailbox_, tempDir_, [] { return GetOutputDir(); }, ReadImageSettings,
        std::move(runner));
    imageDispatcher_->Start();
}

void CMainWnd::TakeJobMessages() {
    while (const auto posted = jobMailbox_.Take()) {
        if (!videoListView_->HandleMessage(posted->message, posted->wParam, posted->lParam) &&
            !imageListView_->HandleMessage(posted->message, posted->wParam, posted->lParam)) {
            FreeJobMessageRecord(*posted);
        }
    }
}
