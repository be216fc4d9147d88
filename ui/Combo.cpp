/*
 * Wraps a QComboBox and reports a changed selection as the item-select notification, with the new
 * and old index. current_ follows the box's index on every change. quiet_ mutes the notification
 * while code changes the selection: during Add, RemoveAll, and SelectItem with sendNotify false.
 */
#include "ui/Combo.h"

#include <QComboBox>

#include "ui/Notify.h"

CComboUI::CComboUI() : CControlUI(new QComboBox) {
    Box()->setCursor(Qt::PointingHandCursor);
    connect(Box(), &QComboBox::currentIndexChanged, this, [this](int index) {
        const int old = current_;
        current_ = index;
        // current_ is updated even while quiet. Clearing the box, for example, sets it to -1.
        if (!quiet_ && index != old) {
            SendNotify(kNotifyItemSelect, static_cast<uintptr_t>(index), old);
        }
    });
}

QComboBox* CComboUI::Box() const {
    return static_cast<QComboBox*>(Inner());
}

QString CComboUI::GetText() const {
    return Box()->currentText();
}

int CComboUI::GetCount() const {
    return Box()->count();
}

int CComboUI::GetCurSel() const {
    return current_;
}

QString CComboUI::GetItemText(int index) const {
    return Box()->itemText(index);
}

bool CComboUI::SelectItem(int index, bool sendNotify) {
    if (index < 0 || index >= GetCount()) {
        return false;
    }
    quiet_ = !sendNotify;
    Box()->setCurrentIndex(index);
    // quiet_ is reset at once so that the user's next change notifies again.
    quiet_ = false;
    return true;
}

void CComboUI::Add(const QString& text) {
    // This turns quiet for every added item, not only the first.
    quiet_ = true;  // the first item becomes current by itself; that is no user's choice
    Box()->addItem(text);
    quiet_ = false;
}

void CComboUI::RemoveAll() {
    quiet_ = true;
    Box()->clear();
    quiet_ = false;
}

bool CComboUI::SetAttribute(const QString& name, const QString& value) {
    if (name == "visiblecount") {
        bool ok = false;
        const int n = value.toInt(&ok);
        if (!ok) {
            return false;
        }
        Box()->setMaxVisibleItems(n);
        return true;
    }
    return CControlUI::SetAttribute(name, value);
}
