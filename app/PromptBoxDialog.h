#pragma once

#include <QString>

#include "app/WndShadow.h"
#include "ui/WindowImplBase.h"

class CButtonUI;
class CLabelUI;

// A notice with one button "msgConfirm" (result 1). The owner may be none; a box without owner is
// centred on the screen. Made on the heap; it deletes itself after its final message.
class PromptBoxDialog : public WindowImplBase {
  public:
    PromptBoxDialog(WindowImplBase* owner, QString text);

    // Creates the box, centres it and waits until it is confirmed.
    static int ShowModalPrompt(WindowImplBase* owner, const QString& text);
    // Creates the box, centres and shows it, and returns at once; the box lives until confirmed.
    static PromptBoxDialog* ShowPrompt(WindowImplBase* owner, const QString& text);

    QString GetWindowClassName() const override { return QStringLiteral("PromptBoxDialog"); }
    QString GetSkinFile() override;
    void InitWindow() override;
    void Notify(TNotifyUI& msg) override;
    void OnFinalMessage() override;

  private:
    QString text_;
    CWndShadow shadow_;
    CLabelUI* msgText_ = nullptr;
    CButtonUI* msgConfirm_ = nullptr;
};
