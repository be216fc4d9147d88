#include "app/RowMenus.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

#include "app/ListMessages.h"
#include "settings/dialogs/ParamMessages.h"
#include "ui/Control.h"
#include "ui/Notify.h"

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

QPoint ClickPointOn(const CControlUI& control) {
    const QPoint cursor = QCursor::pos();
    const QRect area(control.mapToGlobal(QPoint(0, 0)), control.size());
    return area.contains(cursor) ? cursor : area.center();
}

RowPopMenu::RowPopMenu(WindowImplBase* mainWindow, CControlUI* menuButton, QPoint point,
                       std::map<QString, uint32_t> itemMessages)
    : mainWindow_(mainWindow),
      taskId_(static_cast<int32_t>(menuButton->GetTag())),
      point_(point),
      itemMessages_(std::move(itemMessages)) {}

void RowPopMenu::Open(CControlUI* menuButton) {
    // The menu belongs to the window of the clicked button, which keeps its active look meanwhile.
    CPaintManagerUI* manager = menuButton->GetManager();
    WindowImplBase* owner = mainWindow_;
    for (WindowImplBase* window : AllWindows()) {
        if (manager && &window->GetPaintManager() == manager) {
            owner = window;
        }
    }
    Create(owner, QString(), WindowStyle::Popup);
    QScreen* screen = QGuiApplication::screenAt(point_);
    if (!screen) {
        screen = QGuiApplication::primaryScreen();
    }
    MoveWindow(PlaceRowMenu(point_, GetWindowRect().size(), screen->availableGeometry(), screen->geometry()));
    ShowWindow(true, true);
}

void RowPopMenu::Notify(TNotifyUI& msg) {
    if (msg.sType == kNotifyItemSelect) {
        Close();
    } else if (msg.sType == kNotifyItemClick) {
        const auto it = itemMessages_.find(msg.pSender->GetName());
        if (it != itemMessages_.end()) {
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
                  {"file-delete", kMsgDeleteVideo}}) {}

PopMenu* PopMenu::Show(WindowImplBase* mainWindow, CControlUI* menuButton, QPoint point) {
    auto* menu = new PopMenu(mainWindow, menuButton, point);
    menu->Open(menuButton);
    return menu;
}

ImagePopMenu::ImagePopMenu(WindowImplBase* mainWindow, CControlUI* menuButton, QPoint point)
    : RowPopMenu(mainWindow, menuButton, point,
                 {{"open-image-dir", kMsgOpenImageDir},
                  {"repeat-image-compress", kMsgRepeatImageCompress},
                  {"file-image-delete", kMsgDeleteImage}}) {}

ImagePopMenu* ImagePopMenu::Show(WindowImplBase* mainWindow, CControlUI* menuButton, QPoint point) {
    auto* menu = new ImagePopMenu(mainWindow, menuButton, point);
    menu->Open(menuButton);
    return menu;
}
