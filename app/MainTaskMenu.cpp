/*
 * Turns clicks on the tray menu's items into messages posted to the main window, looked up by the
 * item's control name; an item selection closes the menu.
 */
#include "app/MainTaskMenu.h"

#include <map>

#include "app/MainMessages.h"

CMainTaskMenu::CMainTaskMenu(QString skinFile, WindowImplBase* mainWindow, QPoint cursor)
    : skinFile_(std::move(skinFile)), mainWindow_(mainWindow), cursor_(cursor) {}

void CMainTaskMenu::Notify(TNotifyUI& msg) {
    static const std::map<QString, uint32_t> kItemMessages = {
        {"main_menu_item_quit", kMsgMenuQuit},         {"main_menu_item_home", kMsgMenuHome},
        {"main_menu_item_feedback", kMsgMenuFeedback}, {"main_menu_item_help", kMsgMenuHelp},
        {"main_menu_item_upgrade", kMsgMenuUpgrade},   {"main_menu_item_seting", kMsgMenuSeting},
    };
    if (msg.sType == kNotifyItemSelect) {
        Close();
    } else if (msg.sType == kNotifyItemClick) {
        // A control whose name is not in the table posts nothing; for one that is, the
        // notification's wParam and lParam are passed through unchanged.
        auto it = kItemMessages.find(msg.pSender->GetName());
        if (it != kItemMessages.end()) {
            mainWindow_->PostMessage(it->second, msg.wParam, msg.lParam);
        }
    }
}
