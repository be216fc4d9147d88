#pragma once

#include <QPoint>
#include <QString>

#include "ui/WindowImplBase.h"

// The tray icon's popup menu. Each item posts its message to the main window; choosing an item or
// clicking elsewhere closes the menu, which then deletes itself.
class CMainTaskMenu : public WindowImplBase {
  public:
    CMainTaskMenu(QString skinFile, WindowImplBase* mainWindow, QPoint cursor);

    QString GetWindowClassName() const override { return QStringLiteral("CDuiMenu "); }
    QString GetSkinFile() override { return skinFile_; }
    void Notify(TNotifyUI& msg) override;
    void OnKillFocus() override { Close(); }
    void OnFinalMessage() override { delete this; }

    QPoint Cursor() const { return cursor_; }

  private:
    QString skinFile_;
    WindowImplBase* mainWindow_;
    QPoint cursor_;
};
