// The main window's side of the online services: the start-up report, the update checks with their
// prompts and download window, the feedback dialog and the product's web page.

#include <memory>

#include <QApplication>
#include <QWidget>

#include "app/BoxShadow.h"
#include "app/MainMessages.h"
#include "app/MainWnd.h"
#include "app/PromptBoxDialog.h"
#include "app/WndShadow.h"
#include "online/InstallUuid.h"
#include "online/OnlineMessages.h"
#include "online/ServerAddress.h"
#include "online/StartupReport.h"
#include "online/UpdateCheck.h"
#include "online/UpdateCheckThread.h"
#include "online/UpdatePackage.h"
#include "online/dialogs/DownloadDialog.h"
#include "online/dialogs/FeedbackDialog.h"
#include "online/dialogs/UpgradeMessageBoxDialog.h"
#include "online/dialogs/WebPageOpener.h"
#include "platform/Overloaded.h"
#include "ui/CoreTexts.h"

namespace {

std::unique_ptr<QObject> MakeBoxShadow(QWidget* box) {
    auto shadow = std::make_unique<CWndShadow>();
    AttachBoxShadow(*shadow, box);
    return shadow;
}

void ShowModalPrompt(WindowImplBase& owner, const QString& text) {
    PromptBoxDialog::ShowModalPrompt(&owner, text);
}

// A notice over owner that does not wait. While a modal window runs (the download window) every other
// window is blocked, so the notice then joins the modal windows on top, where the user can confirm it.
void ShowNotice(WindowImplBase& owner, const char* text) {
    auto* box = new PromptBoxDialog(&owner, CoreText(text));
    box->Create(&owner, QString(), WindowStyle::Dialog);
    if (QApplication::activeModalWidget()) {
        box->GetWidget()->setWindowModality(Qt::ApplicationModal);
    }
    box->CenterWindow();
    box->ShowWindow();
}

}  // namespace

void CMainWnd::ReportProgramStart() {
    installUuid_ = SettleInstallUuid();
    ReportStartup(installUuid_, childReaper_);
}

void CMainWnd::StartStartupUpdateCheck() {
    StartUpdateCheck(onlineThreads_, UpdateCheckKind::Startup, jobMailbox_);
}

bool CMainWnd::HandleOnlineMessage(uint32_t message) {
    switch (message) {
        case kMsgMenuHelp:
            OpenProductWebPage();
            return true;
        case kMsgMenuFeedback:
            BringToFront();
            RunFeedbackDialog();
            return true;
        case kMsgMenuUpgrade:
            CheckForUpdateFromMenu();
            return true;
        default:
            return false;
    }
}

void CMainWnd::HandleOnlineEvent(const OnlineEvent& event) {
    std::visit(Overloaded{
                   [this](const UpdateDecided& decided) { ShowUpdateDecision(decided.decision); },
                   [this](const DownloadFailed&) { ShowNotice(*this, kNetworkErrorText); },
                   [this](const InstallerFailed&) { ShowNotice(*this, kInstallerFailedText); },
               },
               event);
}

bool CMainWnd::OnOnlineClick(const QString& name) {
    if (name == "help") {
        OpenProductWebPage();
    } else if (name == "feedback") {
        RunFeedbackDialog();
    } else {
        return false;
    }
    return true;
}

void CMainWnd::OpenProductWebPage() {
    // Without a browser nothing opens and nothing is said.
    WebPages().OpenWebPage(ProductWebPageUrl(installUuid_));
}

void CMainWnd::RunFeedbackDialog() {
    FeedbackDialog::RunModal(this, ShowModalPrompt);
}

void CMainWnd::CheckForUpdateFromMenu() {
    BringToFront();
    // The fetch may take its whole time-out, so it runs beside the UI thread; the decision comes back
    // through the mailbox and is shown as the start-up check's is.
    StartUpdateCheck(onlineThreads_, UpdateCheckKind::Menu, jobMailbox_);
}

void CMainWnd::ShowUpdateDecision(const UpdateDecision& decision) {
    const QString text = QString::fromStdString(decision.text);
    switch (decision.prompt) {
        case UpdatePrompt::None:
            return;
        case UpdatePrompt::NetworkError:
            ShowNotice(*this, decision.text.c_str());
            return;
        case UpdatePrompt::NoNewVersion:
            PromptBoxDialog::ShowModalPrompt(nullptr, text);
            return;
        case UpdatePrompt::OptionalUpdate:
        case UpdatePrompt::ForcedUpdate:
            break;
    }
    // Any nonzero `update` makes the prompt and the download forced.
    const UpdateOffer& offer = decision.offer;
    if (UpgradeMessageBoxDialog::Ask(this, text, offer.update, MakeBoxShadow) == 0) {
        return;
    }
    // An intact installer from an earlier download starts at once and ends the program.
    if (ConfirmUpdate(offer) == ConfirmedUpdateStep::Download) {
        DownloadDialog::RunModal(this, offer, jobMailbox_);
    }
}
