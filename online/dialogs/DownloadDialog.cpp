/*
 * The installer download window and the listener that carries the download thread's reports back
 * to it. InitWindow finds the controls, makes the WindowLink and starts InstallerDownload with a
 * DownloadProgressListener on that link. Each progress report is posted to the UI thread as
 * ShowProgress, and the close report closes the window with result 1. Cancel sets the download's
 * flag and closes at once. The destructor cuts the link, so reports still queued find no window
 * and are dropped.
 */
#include "online/dialogs/DownloadDialog.h"

#include <QWidget>

#include "online/HttpDownload.h"
#include "online/InstallerDownload.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/RethrowAs.h"
#include "ui/Slider.h"

namespace {

// Hands the download thread's reports to the window on the UI thread; once the window is gone they
// are dropped.
class DownloadProgressListener : public DownloadListener {
  public:
    explicit DownloadProgressListener(std::shared_ptr<WindowLink<DownloadDialog>> link)
        : link_(std::move(link)) {}

    // Runs on the download thread; percent is copied into the queued call, which runs later on the
    // UI thread.
    void OnProgress(int percent) override {
        link_->Post([percent](DownloadDialog& dialog) { dialog.ShowProgress(percent); });
    }
    void OnClose() override {
        link_->Post([](DownloadDialog& dialog) { dialog.Close(1); });
    }

  private:
    std::shared_ptr<WindowLink<DownloadDialog>> link_;
};

}  // namespace

DownloadDialog::DownloadDialog(WindowImplBase*, UpdateOffer offer, OnlineEventReceiver& mainWindow)
    : offer_(std::move(offer)), mainWindow_(mainWindow) {}

DownloadDialog::~DownloadDialog() {
    // link_ stays null when InitWindow never ran; otherwise cutting it here means a report queued
    // during teardown finds no window.
    if (link_) {
        link_->Cut(*this);
    }
}

int DownloadDialog::RunModal(WindowImplBase* owner, const UpdateOffer& offer,
                             OnlineEventReceiver& mainWindow) {
    // The window deletes itself in OnFinalMessage, so it is never freed here.
    auto* dialog = new DownloadDialog(owner, offer, mainWindow);
    dialog->Create(owner, QString(), WindowStyle::Dialog);
    dialog->CenterWindow();
    return dialog->ShowModal();
}

QString DownloadDialog::GetSkinFile() {
    return RethrowAs("DownloadDialog::GetSkinFile", [] { return QStringLiteral("download.xml"); });
}

void DownloadDialog::InitWindow() {
    RethrowAs("DownloadDialog::Init", [this] {
        cancel_ = m_pm.FindControl<CButtonUI>("cancel");
        downloadText_ = m_pm.FindControl<CLabelUI>("download-text");
        downloadSlider_ = m_pm.FindControl<CSliderUI>("download-slider");
        if (downloadSlider_) {
            // The slider only shows the progress: mouse and keyboard pass it by.
            for (QWidget* part : downloadSlider_->findChildren<QWidget*>()) {
                part->setAttribute(Qt::WA_TransparentForMouseEvents);
                part->setFocusPolicy(Qt::NoFocus);
            }
        }
        // The link exists before the download starts, so the listener can post from the very first
        // report.
        link_ = std::make_shared<WindowLink<DownloadDialog>>(*this);
        download_ =
            InstallerDownload::Start(offer_, std::make_shared<DownloadProgressListener>(link_), mainWindow_);
    });
}

void DownloadDialog::Notify(TNotifyUI& msg) {
    if (msg.sType == kNotifyClick && msg.pSender == cancel_) {
        // The download thread sees the flag at its next step; the window does not wait for it.
        if (download_) {
            download_->Cancel();
        }
        // Cancel also closes with 1, the same result the finished download's OnClose gives, so the
        // result alone does not tell them apart.
        Close(1);
    }
    WindowImplBase::Notify(msg);
}

void DownloadDialog::OnFinalMessage() {
    RethrowAs("DownloadDialog::OnFinalMessage", [this] { WindowImplBase::OnFinalMessage(); });
    // delete this comes after the base's final handling; no member may be touched after it.
    delete this;
}

void DownloadDialog::ShowProgress(int percent) {
    if (downloadText_) {
        downloadText_->SetText(QString::asprintf("%d%%", percent));
    }
    if (downloadSlider_) {
        downloadSlider_->SetValue(percent);
    }
}
