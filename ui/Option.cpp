/*
 * Option and check box controls over a Qt button whose checked state mirrors selected_ rather than
 * Qt's own toggling. A click reaches OnUserClick, which restores the box, sends click and then
 * calls Selected. Selected stores the state and, for a grouped option, clears the group's other
 * options found through the paint manager. It then emits selectedChanged and, if asked, sends
 * selectchanged.
 */
#include "ui/Option.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QSignalBlocker>

#include "ui/PaintManager.h"

COptionUI::COptionUI() : COptionUI(new QRadioButton) {}

COptionUI::COptionUI(QAbstractButton* inner) : CControlUI(inner) {
    // Exclusion is the layer's job (groups span containers), not Qt's.
    inner->setAutoExclusive(false);
    inner->setCursor(Qt::PointingHandCursor);
    connect(inner, &QAbstractButton::clicked, this, [this] { OnUserClick(); });
}

QAbstractButton* COptionUI::Box() const {
    return static_cast<QAbstractButton*>(Inner());
}

QString COptionUI::GetText() const {
    return Box()->text();
}

void COptionUI::SetText(const QString& text) {
    Box()->setText(text);
}

void COptionUI::OnUserClick() {
    // Qt has already flipped the box; the layer's state decides what it shows.
    {
        // The blocker stops setChecked from emitting Qt's own signals while the box is put back.
        const QSignalBlocker block(Box());
        Box()->setChecked(selected_);
    }
    SendNotify(kNotifyClick);
    // Clicking a grouped option that is already selected changes nothing and sends no
    // selectchanged, because Selected returns early; an ungrouped option toggles instead.
    if (!group_.isEmpty()) {
        Selected(true);
    } else {
        Selected(!selected_);
    }
}

bool COptionUI::Activate() {
    if (!IsEnabled() || !IsVisible()) {
        return false;
    }
    OnUserClick();
    return true;
}

void COptionUI::Selected(bool selected, bool sendNotify) {
    if (selected == selected_) {
        return;
    }
    selected_ = selected;
    {
        const QSignalBlocker block(Box());
        Box()->setChecked(selected);
    }
    if (selected && !group_.isEmpty()) {
        if (CPaintManagerUI* manager = GetManager()) {
            for (COptionUI* other : manager->GetOptionGroup(group_)) {
                if (other != this) {
                    // The cleared options still emit selectedChanged but send no notification.
                    other->Selected(false, false);
                }
            }
        }
    }
    emit selectedChanged(selected);
    if (sendNotify) {
        SendNotify(kNotifySelectChanged);
    }
}

bool COptionUI::SetAttribute(const QString& name, const QString& value) {
    if (name == "group") {
        SetGroup(value);
    } else if (name == "selected") {
        // Any value other than exactly "true" clears the option, quietly.
        Selected(value == "true", false);
    } else {
        return CControlUI::SetAttribute(name, value);
    }
    return true;
}

CCheckBoxUI::CCheckBoxUI() : COptionUI(new QCheckBox) {}
