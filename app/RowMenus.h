#pragma once

#include <cstdint>
#include <map>

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include "ui/WindowImplBase.h"

class CControlUI;

// Where a row menu of the given size opens for a click at point: a rectangle at the point, kept inside
// the work area (when it reaches below it, its bottom goes to the work area's bottom, or its top to the
// screen's top when it is taller; when it reaches past the right edge, its right edge goes to the work
// area's right edge, or its left to the screen's left when it is wider), then moved so that its right
// edge lies at that rectangle's left: the menu opens to the left of the click.
QRect PlaceRowMenu(QPoint point, QSize menu, const QRect& workArea, const QRect& screen);

// The popup menu of a list row. Each item posts its message to the main window with the row's task id
// (the tag of the menu button that opened it); choosing an item or clicking elsewhere closes the menu,
// which then deletes itself. The cancel item is there only while the row's job waits or runs.
class RowPopMenu : public WindowImplBase {
  public:
    void Notify(TNotifyUI& msg) override;
    void OnKillFocus() override { Close(); }
    void OnFinalMessage() override { delete this; }

    int32_t TaskId() const { return taskId_; }
    QPoint ClickPoint() const { return point_; }

  protected:
    RowPopMenu(WindowImplBase* mainWindow, CControlUI* menuButton, QPoint point,
               std::map<QString, uint32_t> itemMessages, QString cancelItem);
    // Creates the menu over the window of the menu button, without the cancel item unless the job is
    // pending, places it and shows it.
    void Open(CControlUI* menuButton, bool jobPending);

  private:
    WindowImplBase* mainWindow_;
    int32_t taskId_;
    QPoint point_;
    std::map<QString, uint32_t> itemMessages_;
    QString cancelItem_;
};

// The video row's menu ("PopMenu.xml"): parameters, output folder, compress again, cancel, delete.
class PopMenu : public RowPopMenu {
  public:
    // Opens the menu of the row whose menu button was clicked at point (screen coordinates); jobPending:
    // the row's job waits or runs, so the menu offers to cancel it.
    static PopMenu* Show(WindowImplBase* mainWindow, CControlUI* menuButton, QPoint point,
                         bool jobPending = false);

    QString GetWindowClassName() const override { return QStringLiteral("PopMenu"); }
    QString GetSkinFile() override { return QStringLiteral("PopMenu.xml"); }

  private:
    PopMenu(WindowImplBase* mainWindow, CControlUI* menuButton, QPoint point);
};

// The image row's menu ("ImagePopMenu.xml"): output folder, compress again, cancel, delete.
class ImagePopMenu : public RowPopMenu {
  public:
    static ImagePopMenu* Show(WindowImplBase* mainWindow, CControlUI* menuButton, QPoint point,
                              bool jobPending = false);

    QString GetWindowClassName() const override { return QStringLiteral("ImagePopMenu"); }
    QString GetSkinFile() override { return QStringLiteral("ImagePopMenu.xml"); }

  private:
    ImagePopMenu(WindowImplBase* mainWindow, CControlUI* menuButton, QPoint point);
};

// Where a click on the control lands in screen coordinates: the cursor when it is over the control (a
// user's click), else the control's centre (a click made by the program).
QPoint ClickPointOn(const CControlUI& control);
