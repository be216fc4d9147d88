/*
 * Wraps a QPushButton as a skin control. A click on the widget and a call to Activate both send
 * the click notification through the control's paint manager. Two skin attributes of its own set
 * the icon and its size; every other attribute goes on to CControlUI.
 */
#include "ui/Button.h"

#include <QIcon>
#include <QPushButton>

#include "ui/PaintManager.h"

CButtonUI::CButtonUI() : CControlUI(new QPushButton) {
    Button()->setCursor(Qt::PointingHandCursor);
    connect(Button(), &QPushButton::clicked, this, [this] { SendNotify(kNotifyClick); });
}

QPushButton* CButtonUI::Button() const {
    return static_cast<QPushButton*>(Inner());
}

QString CButtonUI::GetText() const {
    return Button()->text();
}

void CButtonUI::SetText(const QString& text) {
    Button()->setText(text);
}

bool CButtonUI::Activate() {
    if (!IsEnabled() || !IsVisible()) {
        return false;
    }
    SendNotify(kNotifyClick);
    return true;
}

bool CButtonUI::SetAttribute(const QString& name, const QString& value) {
    int n[2] = {};
    if (name == "icon") {
        // The icon file is looked up as the value appended to the skin's resource path.
        Button()->setIcon(QIcon(CPaintManagerUI::GetResourcePath() + value));
    } else if (name == "iconsize" && ParseSkinInts(value, n, 2)) {
        Button()->setIconSize(QSize(n[0], n[1]));
    } else {
        return CControlUI::SetAttribute(name, value);
    }
    return true;
}
