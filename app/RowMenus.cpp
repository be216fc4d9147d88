/*
 * Row context menus for the video and image lists. PlaceRowMenu and ClickPointOn work out where a
 * menu opens. RowPopMenu creates the popup over the window that owns the clicked button, hides the
 * cancel item when no job is pending, and turns item clicks into messages posted to the main
 * window with the row's task id. PopMenu and ImagePopMenu supply only their item-to-message table
 * and the name of the cancel item, and their Show functions allocate a menu and open it in one
 * step.
 */
#include "app/RowMenus.h"

#include <QCursor>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>

#include "app/ListMessages.h"
#include "settings/dialogs/ParamMessages.h"
#include "ui/Control.h"
#include "ui/Notify.h"

// Unlike the tray menu, an overflowing menu is pulled up to the work area's bottom edge rather
// than opened upwards. The rectangle is then shifted left by its full width. Example: point (1800,
// 900), menu 150×200, work area 1920×1040 gives top 840, left clamped to 1770, and a final left of
// 1620.
QRect PlaceRowMenu(QPoint point, QSize menu, const QRect& workArea, const QRect& screen) {
    // Edges as exclusive right/bottom coordinates.
    const int workRight = workArea.x() + workArea.width();
    const int workBottom = workArea.y() + workArea.height();
    int left = point.x();
    int top = point.y();
    if (top + menu.height() > workBottom) {
        top = menu.height() < workArea.height() ? workBottom - menu.height() : screen.y();
    }
    if (left + menu.width() > workRight) {
        left = menu.width() < workArea.width() ? workRight - menu.width() : screen.x();
    }
    return QRect(QPoint(left - menu.width(), top), menu);
}

// The cursor is used when it lies over the control; otherwise the control's centre is used, so the
// menu still opens next to the row.
QPoint ClickPointOn(const CControlUI& control) {
    const QPoint cursor = QCursor::pos();
    const QRect area(control.mapToGlobal(QPoint(0, 0)), control.size());
    return area.contains(cursor) ? cursor : area.center();
}

// The row's task id is read from the menu button's tag and narrowed to 32 bits.
RowPopMenu::RowPopMenu(WindowImplBase* mainWindow, CControlUI* menuButton, QPoint point,
                       std::map<QString, uint32_t> itemMessages, QString cancelItem)
    : mainWindow_(mainWindow),
      taskId_(static_cast<int32_t>(menuButton->GetTag())),
      point_(point),
      itemMessages_(std::move(itemMessages)),
      cancelItem_(std::move(cancelItem)) {}

void RowPopMenu::Open(CControlUI* menuButton, bool jobPending) {
    // The menu belongs to the window of the clicked button, which keeps its active look meanwhile.
    CPaintManagerUI* manager = menuButton->GetManager();
    WindowImplBase* owner = mainWindow_;
    // The last window whose paint manager matches wins; if none matches, or the button has no
    // manager, the main window owns the menu.
    for (WindowImplBase* window : AllWindows()) {
        if (manager && &window->GetPaintManager() == manager) {
            owner = window;
        }
    }
    Create(owner, QString(), WindowStyle::Popup);
    QRect rect = GetWindowRect();
    // While a job is pending the cancel item stays, and the skin's height is used as it is.
    if (CControlUI* cancel = m_pm.FindControl(cancelItem_); cancel && !jobPending) {
        // The skin's size has room for the cancel item; without it the menu is that much shorter.
        const QLayout* column = cancel->parentWidget() ? cancel->parentWidget()->layout() : nullptr;
        // Example: a cancel item with a minimum height of 30 in a column with spacing 4 makes the
        // menu 34 pixels shorter.
        rect.setHeight(rect.height() - cancel->minimumHeight() - (column ? column->spacing() : 0));
        cancel->SetVisible(false);
    }
    // A point that lies on no screen falls back to the primary screen's geometry.
    QScreen* screen = QGuiApplication::screenAt(point_);
    if (!screen) {
        screen = QGuiApplication::primaryScreen();
    }
    MoveWindow(PlaceRowMenu(point_, rect.size(), screen->availableGeometry(), screen->geometry()));
    ShowWindow(true, true);
}

void RowPopMenu::Notify(TNotifyUI& msg) {
    // Selecting any item closes the menu; a click on an item that has a table entry posts its
    // message first.
    if (msg.sType == kNotifyItemSelect) {
        Close();
    } else if (msg.sType == kNotifyItemClick) {
        const auto it = itemMessages_.find(msg.pSender->GetName());
        if (it != itemMessages_.end()) {
            // The task id goes through uint32 so a negative id keeps its bits in the message
            // parameter; the click's lParam passes through unchanged.
            mainWindow_->PostMessage(it->second, static_cast<uintptr_t>(static_cast<uint32_t>(taskId_)),
                                     msg.lParam);
        }
    }
    WindowImplBase::Notify(msg);
}

PopMenu::PopMenu(WindowImplBase* mainWindow, CControlUI* menuButton, QPoint point)
    : RowPopMenu(mainWindow, menuButton, point,
                 {{"seting-param", kParamDialogOpenMessage},
                  {"open-dir", kMsgOpenVideoDir},
                  {"repeat-compress", kMsgRepeatCompress},
                  {"cancel-compress", kMsgCancelCompress},
                  {"file-delete", kMsgDeleteVideo}},
                 "cancel-compress") {}

PopMenu* PopMenu::Show(WindowImplBase* mainWindow, CControlUI* menuButton, QPoint point, bool jobPending) {
    auto* menu = new PopMenu(mainWindow, menuButton, point);
    menu->Open(menuButton, jobPending);
    return menu;
}

ImagePopMenu::ImagePopMenu(WindowImplBase* mainWindow, CControlUI* menuButton, QPoint point)
    : RowPopMenu(mainWindow, menuButton, point,
                 {{"open-image-dir", kMsgOpenImageDir},
                  {"repeat-image-compress", kMsgRepeatImageCompress},
                  {"cancel-image-compress", kMsgCancelImageCompress},
                  {"file-image-delete", kMsgDeleteImage}},
                 "cancel-image-compress") {}

ImagePopMenu* ImagePopMenu::Show(WindowImplBase* mainWindow, CControlUI* menuButton, QPoint point,
                                 bool jobPending) {
    auto* menu = new ImagePopMenu(mainWindow, menuButton, point);
    menu->Open(menuButton, jobPending);
    return menu;
}
