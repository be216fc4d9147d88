#pragma once

#include <QString>

#include "app/WndShadow.h"
#include "ui/WindowImplBase.h"

class CButtonUI;
class CLabelUI;

// A question with "msgConfirm" (result 1) and "msgCancel" (result 0). Made on the heap; it deletes
// itself after its final message.
class MessageBoxDialog : public WindowImplBase {
  public:
    MessageBoxDialog(WindowImplBase* owner, QString text);

    // Creates the box over owner, centres it and returns the answer.
    static int Ask(WindowImplBase* owner, const QString& text);

    QString GetWindowClassName() const override { return QStringLiteral("MessageBoxDialog"); }
    QString GetSkinFile() override;
    void InitWindow() override;
    void Notify(TNotifyUI& msg) override;
    void OnFinalMessage() override;

  private:
    QString text_;
    CWndShadow shadow_;
    CLabelUI* msgText_ = nullptr;
    CButtonUI* msgConfirm_ = nullptr;
    CButtonUI* msgCancel_ = nullptr;
};
