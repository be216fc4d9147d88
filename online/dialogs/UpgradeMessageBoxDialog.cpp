/*
 * The upgrade prompt box. Ask makes the box on the heap, and InitWindow puts the text into
 * msgText. When forced_ is nonzero it hides the cancel button with its container and split, and it
 * gives the box its shadow when a maker was passed. Notify closes with 1 on confirm and with 0 on
 * cancel, but only when the update is not forced. OnFinalMessage deletes the box.
 */
#include "online/dialogs/UpgradeMessageBoxDialog.h"

#include <QObject>

#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/RethrowAs.h"

UpgradeMessageBoxDialog::UpgradeMessageBoxDialog(WindowImplBase*, QString text, int forced,
                                                 BoxShadowFunction shadow)
    : makeShadow_(std::move(shadow)), text_(std::move(text)), forced_(forced) {}

UpgradeMessageBoxDialog::~UpgradeMessageBoxDialog() = default;

int UpgradeMessageBoxDialog::Ask(WindowImplBase* owner, const QString& text, int forced,
                                 BoxShadowFunction shadow) {
    auto* box = new UpgradeMessageBoxDialog(owner, text, forced, std::move(shadow));
    box->Create(owner, QString(), WindowStyle::Dialog);
    box->CenterWindow();
    return box->ShowModal();
}

QString UpgradeMessageBoxDialog::GetSkinFile() {
    return RethrowAs("UpgradeMessageBoxDialog::GetSkinFile",
                     [] { return QStringLiteral("UpgradeMessageBox.xml"); });
}

void UpgradeMessageBoxDialog::InitWindow() {
    RethrowAs("UpgradeMessageBoxDialog::Init", [this] {
        msgText_ = m_pm.FindControl<CLabelUI>("msgText");
        msgCancel_ = m_pm.FindControl<CButtonUI>("msgCancel");
        msgConfirm_ = m_pm.FindControl<CButtonUI>("msgConfirm");
        CControlUI* cancelContainer = m_pm.FindControl("cancelContainer");
        CControlUI* cancelSplit = m_pm.FindControl("cancelSplit");
        if (msgText_) {
            msgText_->SetText(text_);
        }
        if (forced_ != 0) {
            // The cast lets the button join the two plain controls in one list; any control absent
            // from the skin is skipped.
            for (CControlUI* control : {cancelContainer, cancelSplit, static_cast<CControlUI*>(msgCancel_)}) {
                if (control) {
                    control->SetVisible(false);
                }
            }
        }
        if (makeShadow_) {
            // shadow_ holds the maker's object for as long as the box lives; it is released when
            // the box deletes itself.
            shadow_ = makeShadow_(GetWidget());
        }
    });
}

void UpgradeMessageBoxDialog::Notify(TNotifyUI& msg) {
    if (msg.sType == kNotifyClick && msg.pSender == msgConfirm_) {
        Close(1);
    } else if (msg.sType == kNotifyClick && msg.pSender == msgCancel_ && forced_ == 0) {
        Close(0);
    }
    WindowImplBase::Notify(msg);
}

void UpgradeMessageBoxDialog::OnFinalMessage() {
    RethrowAs("UpgradeMessageBoxDialog::OnFinalMessage", [this] { WindowImplBase::OnFinalMessage(); });
    delete this;
}
