/*
 * The feedback window. InitWindow finds the controls, makes the link and schedules focus for the
 * comment field through that link. Send shows FeedbackValidationTip's text and stays open when the
 * input fails a check. Otherwise it sets sending_, hides the window and runs SubmitFeedback on
 * sender_, which posts ShowOutcome through the link unless a stop was requested. ShowOutcome shows
 * the prompt and closes with 1, while the close button gives 0.
 */
#include "online/dialogs/FeedbackDialog.h"

#include <optional>

#include <QTimer>
#include <QWidget>

#include "online/AccountState.h"
#include "online/Feedback.h"
#include "online/ServerAddress.h"
#include "online/dialogs/WebPageOpener.h"
#include "ui/Button.h"
#include "ui/CoreTexts.h"
#include "ui/Edit.h"
#include "ui/Label.h"
#include "ui/RethrowAs.h"
#include "ui/RichEdit.h"

namespace {

// The comment field takes the keyboard this long after the window opens, once it is on the screen.
constexpr int kFocusDelayMs = 100;

}  // namespace

FeedbackDialog::FeedbackDialog(WindowImplBase*, ModalPromptFunction showPrompt)
    : showPrompt_(std::move(showPrompt)) {}

FeedbackDialog::~FeedbackDialog() {
    // The link is cut before the members go. sender_, declared last, is destroyed first, so its
    // stop request and join happen while an outcome it posts can no longer reach this window.
    if (link_) {
        link_->Cut(*this);
    }
}

int FeedbackDialog::RunModal(WindowImplBase* owner, ModalPromptFunction showPrompt) {
    auto* dialog = new FeedbackDialog(owner, std::move(showPrompt));
    dialog->Create(owner, QString(), WindowStyle::Dialog);
    dialog->CenterWindow();
    return dialog->ShowModal();
}

QString FeedbackDialog::GetSkinFile() {
    return RethrowAs("FeedbackDialog::GetSkinFile", [] { return QStringLiteral("Feedback.xml"); });
}

void FeedbackDialog::InitWindow() {
    RethrowAs("FeedbackDialog::Init", [this] {
        feedbackContent_ = m_pm.FindControl<CRichEditUI>("feedbackContent");
        feedbackContact_ = m_pm.FindControl<CEditUI>("feedbackContact");
        feedbackErrorTips_ = m_pm.FindControl<CLabelUI>("feedbackErrorTips");
        feedbackBtn_ = m_pm.FindControl<CButtonUI>("feedbackBtn");
        contactUs_ = m_pm.FindControl<CButtonUI>("contact-us");
        closeBtn_ = m_pm.FindControl<CButtonUI>("closebtn");
        link_ = std::make_shared<WindowLink<FeedbackDialog>>(*this);
        // The call goes through the link and is tied to the window's widget, so a window closed
        // within the delay is not touched.
        QTimer::singleShot(kFocusDelayMs, GetWidget(), [link = link_] {
            if (FeedbackDialog* dialog = link->Get()) {
                dialog->FocusContent();
            }
        });
    });
}

void FeedbackDialog::OnFinalMessage() {
    RethrowAs("FeedbackDialog::OnFinalMessage", [this] { WindowImplBase::OnFinalMessage(); });
    delete this;
}

void FeedbackDialog::Notify(TNotifyUI& msg) {
    if (msg.sType == kNotifyClick) {
        if (msg.pSender == feedbackBtn_) {
            Send();
        } else if (msg.pSender == contactUs_) {
            // The dialog stays open; whether a browser came up is not the dialog's concern.
            WebPages().OpenWebPage(HelpPageUrl());
        } else if (msg.pSender == closeBtn_ && !sending_) {
            // While a send is under way the close button does nothing; the window is hidden then
            // and closes only through ShowOutcome.
            Close(0);
        }
    }
    WindowImplBase::Notify(msg);
}

void FeedbackDialog::FocusContent() {
    if (feedbackContent_) {
        feedbackContent_->setFocus(Qt::OtherFocusReason);
    }
}

void FeedbackDialog::Send() {
    // sending_ ignores a second click while the thread runs; a missing field makes Send do
    // nothing.
    if (sending_ || !feedbackContent_ || !feedbackContact_) {
        return;
    }
    const std::string content = feedbackContent_->GetText().toStdString();
    const std::string contact = feedbackContact_->GetText().toStdString();
    // A tip means some check failed; its text goes through CoreText and the window stays open for
    // another try.
    if (const std::optional<std::string> tip =
            FeedbackValidationTip(content, contact, AccountState::Instance())) {
        if (feedbackErrorTips_) {
            feedbackErrorTips_->SetText(CoreText(*tip));
        }
        return;
    }
    sending_ = true;
    // The window is hidden, not closed, so the object, its link and sender_ stay until the outcome
    // arrives.
    ShowWindow(false);
    // The post may take its whole time-out; the windows keep painting meanwhile.
    sender_ = std::jthread([link = link_, content, contact](std::stop_token stop) {
        const std::string outcome = SubmitFeedback(content, contact, stop);
        // After a stop request the outcome is dropped and never posted.
        if (!stop.stop_requested()) {
            link->Post([outcome](FeedbackDialog& dialog) { dialog.ShowOutcome(outcome); });
        }
    });
}

void FeedbackDialog::ShowOutcome(const std::string& text) {
    if (showPrompt_) {
        showPrompt_(*this, CoreText(text));
    }
    // Runs only after the prompt has been confirmed, because the prompt function returns only
    // then.
    Close(1);
}
