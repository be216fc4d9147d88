#pragma once

#include <cstdint>

#include <QIcon>
#include <QObject>
#include <QString>
#include <QSystemTrayIcon>

class MessageReceiver;

// The program's icon in the notification area. Activations reach the receiver as the posted
// message (wParam the icon id, lParam the mouse message: kMouseRightDown for the context click,
// kMouseLeftDown for a plain click).
class CTrayIconUI : public QObject {
    Q_OBJECT

  public:
    CTrayIconUI(MessageReceiver* receiver, uint32_t message, uintptr_t iconId, const QIcon& icon,
                const QString& tooltip);
    ~CTrayIconUI() override;

    QSystemTrayIcon& Icon() { return icon_; }
    // The mouse message an activation stands for, or 0 for none.
    static intptr_t MouseMessageFor(QSystemTrayIcon::ActivationReason reason);

  private:
    QSystemTrayIcon icon_;
};
