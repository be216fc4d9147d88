/*
 * Shows a tray icon and turns each activation into a message posted to a receiver. The reason is
 * mapped to a mouse message constant and posted with the caller's message number and icon id, so
 * the receiver handles tray clicks like window messages.
 */
#include "ui/TrayIcon.h"

#include "platform/MessageReceiver.h"
#include "ui/WindowMessages.h"

CTrayIconUI::CTrayIconUI(MessageReceiver* receiver, uint32_t message, uintptr_t iconId, const QIcon& icon,
                         const QString& tooltip) {
    icon_.setIcon(icon);
    icon_.setToolTip(tooltip);
    connect(&icon_, &QSystemTrayIcon::activated, this, [receiver, message, iconId](auto reason) {
        // Unknown maps to 0, and nothing is posted for it.
        if (const intptr_t mouse = MouseMessageFor(reason)) {
            receiver->PostMessage(message, iconId, mouse);
        }
    });
    icon_.show();
}

CTrayIconUI::~CTrayIconUI() {
    icon_.hide();
}

intptr_t CTrayIconUI::MouseMessageFor(QSystemTrayIcon::ActivationReason reason) {
    switch (reason) {
        case QSystemTrayIcon::Context:
            return kMouseRightDown;
        case QSystemTrayIcon::Trigger:
            return kMouseLeftDown;
        case QSystemTrayIcon::DoubleClick:
            return kMouseLeftDoubleClick;
        case QSystemTrayIcon::MiddleClick:
            return kMouseMiddleDown;
        case QSystemTrayIcon::Unknown:
            break;
    }
    return 0;
}
