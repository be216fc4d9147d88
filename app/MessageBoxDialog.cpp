/*
 * A modal yes/no box. Ask builds it on the heap, creates it over the owner and blocks in ShowModal
 * until Notify closes it with 1 for confirm or 0 for cancel. InitWindow fills in the text and
 * shadow from the skin, and OnFinalMessage frees the object.
 */
#include "app/MessageBoxDialog.h"

#include "app/BoxShadow.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/RethrowAs.h"

// The owner is not used here; Ask passes it to Create instead.
MessageBoxDialog::MessageBoxDialog(WindowImplBase*, QString text) : text_(std::move(text)) {}

int MessageBoxDialog::Ask(WindowImplBase* owner, const QString& text) {
    auto* box = new MessageBoxDialog(owner, text);
    box->Create(owner, QString(), WindowStyle::Dialog);
    box->CenterWindow();
    return box->ShowModal();
}

QString MessageBoxDialog::GetSkinFile() {
    return RethrowAs("MessageBoxDialog::GetSkinFile", [] { return QStringLiteral("MessageBox.xml"); });
}

void MessageBoxDialog::InitWindow() {
    RethrowAs("MessageBoxDialog::Init", [this] {
        msgText_ = m_pm.FindControl<CLabelUI>("msgText");
        msgConfirm_ = m_pm.FindControl<CButtonUI>("msgConfirm");
        msgCancel_ = m_pm.FindControl<CButtonUI>("msgCancel");
        // A skin without "msgText" leaves the box without its text rather than failing.
        if (msgText_) {
            msgText_->SetText(text_);
        }
        AttachBoxShadow(shadow_, GetWidget());
    });
}

void MessageBoxDialog::Notify(TNotifyUI& msg) {
    if (msg.sType == kNotifyClick && msg.pSender == msgConfirm_) {
        Close(1);
    } else if (msg.sType == kNotifyClick && msg.pSender == msgCancel_) {
        Close(0);
    }
    // The base still sees every notification, including the clicks handled above.
    WindowImplBase::Notify(msg);
}

void MessageBoxDialog::OnFinalMessage() {
    RethrowAs("MessageBoxDialog::OnFinalMessage", [this] { WindowImplBase::OnFinalMessage(); });
    // The object is gone after this, so nothing of it may be touched later.
    delete this;
}
