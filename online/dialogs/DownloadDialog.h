#pragma once

#include <memory>

#include <QString>

#include "online/OnlineMessages.h"
#include "online/UpdateDecision.h"
#include "online/dialogs/WindowLink.h"
#include "ui/WindowImplBase.h"

class CButtonUI;
class CLabelUI;
class CSliderUI;
class InstallerDownload;

// The installer download window: a percentage label and a slider that follow the download, and a
// cancel button. The download runs on a thread of the window's own from the moment the window is made;
// it reports through a link that is cut when the window goes, and the window stops and joins it when it
// goes. Made on the heap; it deletes itself after its final message.
class DownloadDialog : public WindowImplBase {
  public:
    // mainWindow receives the download's failure events (1424, 1434); it must outlive the download.
    DownloadDialog(WindowImplBase* owner, UpdateOffer offer, OnlineEventReceiver& mainWindow);
    ~DownloadDialog() override;

    // Creates the window over owner, centres it and runs it modally until it closes.
    static int RunModal(WindowImplBase* owner, const UpdateOffer& offer, OnlineEventReceiver& mainWindow);

    QString GetWindowClassName() const override { return QString::fromUtf8("升级下载"); }
    QString GetSkinFile() override;
    void InitWindow() override;
    void Notify(TNotifyUI& msg) override;
    void OnFinalMessage() override;

    // Shows the download's whole-number percentage as "%d%%" and on the slider.
    void ShowProgress(int percent);
    // The download under way (for waiting until its thread is done).
    std::shared_ptr<InstallerDownload> Transfer() const { return download_; }

  private:
    UpdateOffer offer_;
    OnlineEventReceiver& mainWindow_;
    std::shared_ptr<WindowLink<DownloadDialog>> link_;
    std::shared_ptr<InstallerDownload> download_;
    CButtonUI* cancel_ = nullptr;
    CLabelUI* downloadText_ = nullptr;
    CSliderUI* downloadSlider_ = nullptr;
};
