/*
 * Base of every skin control. It is a QWidget that either wraps one inner widget in a margin-free
 * layout, passing focus, name, class and text colour on to it, or, with no inner widget, acts as
 * an expanding spacer. Skin attributes arrive as name and value strings through SetAttribute,
 * which subclasses extend and chain to. ParseSkinColor and ParseSkinInts turn those strings into
 * numbers. Notifications go to the nearest paint manager found by walking up the parent chain.
 */
#include "ui/Control.h"

#include <QHBoxLayout>
#include <QStringList>
#include <QVariant>

#include "ui/PaintManager.h"

CControlUI::CControlUI(QWidget* inner) : inner_(inner) {
    if (inner_) {
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        layout->addWidget(inner_);
        // The inner widget fills whatever size the skin gives the control.
        inner_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        setFocusProxy(inner_);
    } else {
        // A bare control is a spacer: it takes the room its layout has left.
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }
    setAttribute(Qt::WA_StyledBackground);
}

void CControlUI::SetName(const QString& name) {
    setObjectName(name);
    if (inner_) {
        inner_->setObjectName(name);
    }
}

void CControlUI::SetToolTip(const QString& text) {
    setToolTip(text);
}

void CControlUI::SetTextColor(uint32_t argb) {
    textColor_ = argb;
    QWidget* target = inner_ ? inner_ : this;
    // A colour of 0 clears the style sheet instead of setting transparent black, so 0 means no
    // colour of its own.
    if (argb == 0) {
        target->setStyleSheet(QString());
        return;
    }
    const QColor c = QColor::fromRgba(argb);
    target->setStyleSheet(QStringLiteral("color: rgba(%1, %2, %3, %4);")
                              .arg(c.red())
                              .arg(c.green())
                              .arg(c.blue())
                              .arg(c.alpha()));
}

CPaintManagerUI* CControlUI::GetManager() const {
    // The first object with manager_ set wins, starting with this control and skipping ancestors
    // that are not controls. nullptr means none was found, and SendNotify then drops the
    // notification.
    for (const QObject* o = this; o; o = o->parent()) {
        if (auto* control = qobject_cast<const CControlUI*>(o); control && control->manager_) {
            return control->manager_;
        }
    }
    return nullptr;
}

CControlUI* CControlUI::FindSubControl(const QString& name) const {
    return CPaintManagerUI::FindSubControlByName(const_cast<CControlUI*>(this), name);
}

void CControlUI::SendNotify(const QString& type, uintptr_t wParam, intptr_t lParam) {
    if (CPaintManagerUI* manager = GetManager()) {
        manager->SendNotify(this, type, wParam, lParam);
    }
}

bool CControlUI::SetAttribute(const QString& name, const QString& value) {
    int n[4] = {};
    if (name == "name") {
        SetName(value);
    } else if (name == "text") {
        SetText(value);
    } else if (name == "tooltip") {
        SetToolTip(value);
    } else if (name == "visible") {
        // Any value other than exactly "true", such as "True" or "1", hides or disables.
        SetVisible(value == "true");
    } else if (name == "enabled") {
        SetEnabled(value == "true");
    } else if (name == "class") {
        // Style classes are matched by the skin's style sheet as [class="..."].
        setProperty("class", value);
        if (inner_) {
            inner_->setProperty("class", value);
        }
    } else if (name == "textcolor") {
        uint32_t argb = 0;
        if (!ParseSkinColor(value, argb)) {
            return false;
        }
        SetTextColor(argb);
    } else if (name == "width" && ParseSkinInts(value, n, 1)) {
        setFixedWidth(n[0]);
    } else if (name == "height" && ParseSkinInts(value, n, 1)) {
        setFixedHeight(n[0]);
    } else if (name == "minwidth" && ParseSkinInts(value, n, 1)) {
        setMinimumWidth(n[0]);
    } else if (name == "maxwidth" && ParseSkinInts(value, n, 1)) {
        setMaximumWidth(n[0]);
    } else if (name == "padding" && ParseSkinInts(value, n, 4)) {
        setContentsMargins(n[0], n[1], n[2], n[3]);
    } else {
        return false;
    }
    return true;
}

bool ParseSkinColor(const QString& text, uint32_t& argb) {
    QString hex = text.trimmed();
    if (hex.startsWith('#')) {
        hex = hex.mid(1);
    } else if (hex.startsWith("0x", Qt::CaseInsensitive)) {
        hex = hex.mid(2);
    } else {
        return false;
    }
    // After the prefix, six digits are RRGGBB and get an opaque alpha; eight are AARRGGBB, taken
    // as given. For example, #FF0000 becomes 0xFFFF0000.
    if (hex.size() != 6 && hex.size() != 8) {
        return false;
    }
    bool ok = false;
    const uint value = hex.toUInt(&ok, 16);
    if (!ok) {
        return false;
    }
    argb = hex.size() == 6 ? (0xFF000000u | value) : value;
    return true;
}

bool ParseSkinInts(const QString& text, int* values, int count) {
    const QStringList parts = text.split(',');
    // The count must match exactly: "1,2" fails when four values are wanted, and so does an empty
    // part. Values before a failing part are still written.
    if (parts.size() != count) {
        return false;
    }
    for (int i = 0; i < count; ++i) {
        bool ok = false;
        values[i] = parts[i].trimmed().toInt(&ok);
        if (!ok) {
            return false;
        }
    }
    return true;
}
