/*
 * A one-button notice in two forms: ShowModalPrompt blocks until the box is confirmed and returns
 * the result, and ShowPrompt returns the live box at once. Both build the box on the heap.
 * InitWindow fills in the text and shadow, Notify closes with 1 on the confirm click, and
 * OnFinalMessage deletes the object.
 */
#include "app/PromptBoxDialog.h"

#include "app/BoxShadow.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/RethrowAs.h"

PromptBoxDialog::PromptBoxDialog(WindowImplBase*, QString text) : text_(std::move(text)) {}

int PromptBoxDialog::ShowModalPrompt(WindowImplBase* owner, const QString& text) {
    auto* box = new PromptBoxDialog(owner, text);
    box->Create(owner, QString(), WindowStyle::Dialog);
    box->CenterWindow();
    return box->ShowModal();
}

PromptBoxDialog* PromptBoxDialog::ShowPrompt(WindowImplBase* owner, const QString& text) {
    auto* box = new PromptBoxDialog(owner, text);
    box->Create(owner, QString(), WindowStyle::Dialog);
    box->CenterWindow();
    box->ShowWindow();
    // The returned pointer is valid only until the box is confirmed and deletes itself.
    return box;
}

QString PromptBoxDialog::GetSkinFile() {
    return RethrowAs("PromptBoxDialog::GetSkinFile", [] { return QStringLiteral("PromptBox.xml"); });
}

void PromptBoxDialog::InitWindow() {
    RethrowAs("PromptBoxDialog::Init", [this] {
        msgText_ = m_pm.FindControl<CLabelUI>("msgText");
        msgConfirm_ = m_pm.FindControl<CButtonUI>("msgConfirm");
        if (msgText_) {
            msgText_->SetText(text_);
        }
        AttachBoxShadow(shadow_, GetWidget());
    });
}

void PromptBoxDialog::Notify(TNotifyUI& msg) {
    if (msg.sType == kNotifyClick && msg.pSender == msgConfirm_) {
        // Only the confirm button closes with a result; every notification still passes to the
        // base.
        Close(1);
    }
    WindowImplBase::Notify(msg);
}

void PromptBoxDialog::OnFinalMessage() {
    RethrowAs("PromptBoxDialog::OnFinalMessage", [this] { WindowImplBase::OnFinalMessage(); });
    // The object is gone after this, so nothing of it may be touched later.
    delete this;
}
