#pragma once

#include <memory>

#include <QString>

#include "online/dialogs/DialogShell.h"
#include "ui/WindowImplBase.h"

class CButtonUI;
class CLabelUI;
class QObject;

// The upgrade prompt: the release notes with "msgConfirm" (result 1) and, unless the update is
// forced, "msgCancel" (result 0). Made on the heap; it deletes itself after its final message.
class UpgradeMessageBoxDialog : public WindowImplBase {
  public:
    // forced: nonzero hides the cancel button, so the user can only confirm.
    UpgradeMessageBoxDialog(WindowImplBase* owner, QString text, int forced, BoxShadowFunction shadow = {});
    ~UpgradeMessageBoxDialog() override;

    // Creates the prompt over owner, centres it and returns the answer.
    static int Ask(WindowImplBase* owner, const QString& text, int forced, BoxShadowFunction shadow = {});

    QString GetWindowClassName() const override { return QStringLiteral("UpgradeMessageBoxDialog"); }
    QString GetSkinFile() override;
    void InitWindow() override;
    void Notify(TNotifyUI& msg) override;
    void OnFinalMessage() override;

  private:
    BoxShadowFunction makeShadow_;
    std::unique_ptr<QObject> shadow_;
    QString text_;
    CLabelUI* msgText_ = nullptr;
    CButtonUI* msgCancel_ = nullptr;
    CButtonUI* msgConfirm_ = nullptr;
    int forced_;
};
