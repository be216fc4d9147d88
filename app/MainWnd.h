#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QPoint>

#include "app/ListFeeder.h"
#include "app/WorkerMailbox.h"
#include "engine/ImageQueue.h"
#include "engine/ImageWorker.h"
#include "engine/VideoQueue.h"
#include "engine/VideoWorker.h"
#include "platform/BackgroundThreads.h"
#include "platform/ChildReaper.h"
#include "ui/WindowImplBase.h"

class ImageDispatcher;
class ImageListView;
class VideoListView;
class VideoWorker;

// How the main window's job threads run their jobs: the encoder program and the image method (tests
// put stand-ins here; the program uses the defaults).
struct MainWndJobSetup {
    VideoWorkerSetup video;
    ImageJobRunner imageRunner;               // empty: CompressImageJob
    ListFeeder::DurationProbe durationProbe;  // empty: ProbeMediaDuration
};

class CCheckBoxUI;
class CComboUI;
class CEditUI;
class CLabelUI;
class CListUI;
class COptionUI;
class CSliderUI;
class CTabLayoutUI;
class CTrayIconUI;
struct UpdateDecision;

// The program's main window: the two tabs with their option panels and file lists, the tray icon
// and its menu, and the shared job state the workers use.
class CMainWnd : public WindowImplBase {
  public:
    // onFinal runs once the window has closed for good and is hidden, before the job threads are
    // stopped (by default it ends the event loop).
    explicit CMainWnd(std::function<void()> onFinal = {}, MainWndJobSetup jobSetup = {});
    ~CMainWnd() override;

    QString GetWindowClassName() const override { return QStringLiteral("clipsqueeze"); }
    QString GetSkinFile() override;
    void InitWindow() override;
    void Notify(TNotifyUI& msg) override;
    intptr_t HandleCustomMessage(uint32_t message, uintptr_t wParam, intptr_t lParam, bool& handled) override;
    void OnClose(uintptr_t wParam, bool& handled) override;
    void OnFinalMessage() override;
    void OnFilesDropped(const std::vector<std::string>& paths) override { AddIncomingPaths(paths); }

    // Opens the tray menu for a click at cursor (screen coordinates).
    void OpenTrayMenu(QPoint cursor);
    // Restores, shows and raises the window, and then the dialog it is running, if any.
    void BringToFront();
    // Shows each list's batch line, its "停止全部" while the batch runs, and the overall percentage in
    // the title (MainWndBatch.cpp).
    void ShowBatchProgress();
    // Adds files and folders from outside the add buttons to the list that takes each; what neither
    // list takes is named in a prompt. The paths are sorted (and folders scanned) on the feeder's
    // thread; the rows come when it is done (MainWndIncoming.cpp).
    void AddIncomingPaths(const std::vector<std::string>& paths);

    // The installation identifier settled at start (may be empty).
    const std::string& InstallUuid() const { return installUuid_; }
    const std::string& DefaultOutputDir() const { return defaultOutputDir_; }
    const std::string& TempDir() const { return tempDir_; }
    CTrayIconUI* TrayIcon() const { return tray_.get(); }

    // The shared job state: the video and image jobs, and the task ids both lists draw from.
    VideoQueue& GetVideoQueue() { return videoQueue_; }
    ImageQueue& GetImageQueue() { return imageQueue_; }
    int32_t TakeTaskId() { return taskId_++; }
    VideoListView& GetVideoListView() { return *videoListView_; }
    ImageListView& GetImageListView() { return *imageListView_; }
    // Any thread: where the job and online threads post their events, handled in order on the UI thread.
    WorkerMailbox& Mailbox() { return jobMailbox_; }
    // Scans folders and probes durations for the lists off the UI thread.
    ListFeeder& Feeder() { return *feeder_; }
    // Sorted requests (AddIncomingPaths) not answered yet.
    int IncomingPending() const { return incomingPending_; }

  private:
    void FindControls();
    // Ctrl+O, Ctrl+Shift+O, Delete, Ctrl+A and Ctrl+Enter (MainWndShortcuts.cpp).
    void InstallShortcuts();
    void RestoreOptions();
    void OnSelectChanged(TNotifyUI& msg);
    void OnItemSelect(TNotifyUI& msg);
    void UpdateQualityLabel();
    void StoreVideoUiOptions();
    void StoreImageBoxTexts();
    // The settings and parameter dialogs (MainWndDialogs.cpp).
    void RunSetingDialog();
    void RunParamDialog(int32_t taskId);
    void HandleParamEvent(const ParamEvent& event);
    void OnParamSaved(const ParamRecord& record);
    void OnParamCancelled(int32_t taskId);
    void ShowParamFlag(int32_t taskId, bool visible);
    // The online services (MainWndOnline.cpp).
    void ReportProgramStart();
    void StartStartupUpdateCheck();
    // Handles the menu messages of the online services; false for any other message.
    bool HandleOnlineMessage(uint32_t message);
    void HandleOnlineEvent(const OnlineEvent& event);
    // Handles the clicks of "help" and "feedback"; false for any other control.
    bool OnOnlineClick(const QString& name);
    void OpenProductWebPage();
    void RunFeedbackDialog();
    void CheckForUpdateFromMenu();
    void ShowUpdateDecision(const UpdateDecision& decision);

    std::function<void()> onFinal_;
    std::unique_ptr<CTrayIconUI> tray_;
    std::string installUuid_;
    platform::ChildReaper childReaper_;  // reaps the statistics agent
    std::string defaultOutputDir_;
    std::string tempDir_;
    VideoQueue videoQueue_;
    ImageQueue imageQueue_;
    int32_t taskId_ = 0;  // the next task id; never reused, so row names stay unique

    COptionUI* compressVideo_ = nullptr;
    COptionUI* compressImage_ = nullptr;
    CTabLayoutUI* mainTab_ = nullptr;
    CListUI* videoList_ = nullptr;
    CListUI* imageList_ = nullptr;
    CComboUI* videoRatio_ = nullptr;
    CComboUI* imageRatio_ = nullptr;
    CComboUI* gifDropFrame_ = nullptr;
    CCheckBoxUI* videoCompressCheck_ = nullptr;
    CCheckBoxUI* videoBalancedCheck_ = nullptr;
    CSliderUI* videoCompressSlider_ = nullptr;
    CLabelUI* videoCompressLabel_ = nullptr;
    CCheckBoxUI* imageDefineParam_ = nullptr;
    CCheckBoxUI* gifDefineParam_ = nullptr;
    CEditUI* imageWidth_ = nullptr;
    CEditUI* imageHeight_ = nullptr;

    // The job threads and what shows their jobs (MainWndJobs.cpp). The threads come last, so that they
    // stop before anything they use goes away; what they post meanwhile goes with the mailbox.
    void StartJobThreads();
    void TakeMailboxEvents();
    void HandleJobEvent(const EngineEvent& event);
    void HandleListEvent(const ListEvent& event);
    // Adds what a sorted request found (MainWndIncoming.cpp).
    void AddSortedFiles(const FilesFound& found);
    MainWndJobSetup jobSetup_;
    std::unique_ptr<VideoListView> videoListView_;
    std::unique_ptr<ImageListView> imageListView_;
    WorkerMailbox jobMailbox_;
    std::unique_ptr<ListFeeder> feeder_;
    int incomingPending_ = 0;
    std::unique_ptr<VideoWorker> videoWorker_;
    std::unique_ptr<ImageDispatcher> imageDispatcher_;
    // The update checks (MainWndOnline.cpp); they post to the mailbox, so they stop first.
    BackgroundThreads onlineThreads_;
};
