#pragma once

#include <memory>
#include <string>
#include <thread>

#include <QString>

#include "online/dialogs/DialogShell.h"
#include "online/dialogs/WindowLink.h"
#include "ui/WindowImplBase.h"

class CButtonUI;
class CEditUI;
class CLabelUI;
class CRichEditUI;

// The feedback window: a comment, a way to reach the user, a send button and a link to the help page.
// A send that passes the checks hides the window, posts the feedback on a thread the window owns, shows
// the outcome in a prompt over the hidden window and then closes. A window that goes while the post is
// under way stops it at once. Made on the heap; it deletes itself
// after its final message.
class FeedbackDialog : public WindowImplBase {
  public:
    FeedbackDialog(WindowImplBase* owner, ModalPromptFunction showPrompt);
    ~FeedbackDialog() override;

    // Creates the window over owner, centres it and runs it modally until it closes.
    static int RunModal(WindowImplBase* owner, ModalPromptFunction showPrompt);

    QString GetWindowClassName() const override { return QString::fromUtf8("意见反馈"); }
    QString GetSkinFile() override;
    void InitWindow() override;
    void Notify(TNotifyUI& msg) override;
    void OnFinalMessage() override;

  private:
    void FocusContent();
    void Send();
    void ShowOutcome(const std::string& text);

    ModalPromptFunction showPrompt_;
    std::shared_ptr<WindowLink<FeedbackDialog>> link_;
    bool sending_ = false;
    CRichEditUI* feedbackContent_ = nullptr;
    CEditUI* feedbackContact_ = nullptr;
    CLabelUI* feedbackErrorTips_ = nullptr;
    CButtonUI* feedbackBtn_ = nullptr;
    CButtonUI* contactUs_ = nullptr;
    CButtonUI* closeBtn_ = nullptr;
    std::jthread sender_;  // last: stopped and joined when the window goes
};
