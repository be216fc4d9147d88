/*
 * Keeps an ordered list of child controls next to a QBoxLayout that places them. AddAt reparents a
 * control to ItemParent, records it in items_ and passes it to PlaceItem, which subclasses may
 * override. The default constructor builds a vertical layout with no margins and no spacing. The
 * constructor that takes an inner widget leaves box_ null, so inset and childpadding then fall
 * through to CControlUI, and PlaceItem does nothing.
 */
#include "ui/Container.h"

#include <algorithm>

#include <QBoxLayout>

#include "ui/PaintManager.h"

CContainerUI::CContainerUI() : CControlUI(nullptr) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    box_ = new QVBoxLayout(this);
    box_->setContentsMargins(0, 0, 0, 0);
    box_->setSpacing(0);
}

CContainerUI::CContainerUI(QWidget* inner) : CControlUI(inner) {}

bool CContainerUI::Add(CControlUI* control) {
    return AddAt(control, GetCount());
}

bool CContainerUI::AddAt(CControlUI* control, int index) {
    // An index equal to GetCount appends, and a null control is refused.
    if (!control || index < 0 || index > GetCount()) {
        return false;
    }
    // A control the skin hid stays hidden; every other one shows with its container.
    const bool hidden = control->testAttribute(Qt::WA_WState_ExplicitShowHide) && control->isHidden();
    control->setParent(ItemParent());
    items_.insert(items_.begin() + index, control);
    control->setVisible(!hidden);
    PlaceItem(control, index);
    return true;
}

void CContainerUI::PlaceItem(CControlUI* control, int index) {
    if (box_) {
        // The alignment is fixed when the item is inserted, so a childalign set later only applies
        // to items added after it.
        box_->insertWidget(index, control, 0, childAlign_);
    }
}

bool CContainerUI::Remove(CControlUI* control) {
    auto it = std::find(items_.begin(), items_.end(), control);
    if (it == items_.end()) {
        return false;
    }
    items_.erase(it);
    // Hidden and unparented at once, so the control vanishes from the container before deleteLater
    // destroys it.
    control->hide();
    control->setParent(nullptr);
    control->deleteLater();
    return true;
}

void CContainerUI::RemoveAll() {
    while (!items_.empty()) {
        Remove(items_.back());
    }
}

CControlUI* CContainerUI::GetItemAt(int index) const {
    if (index < 0 || index >= GetCount()) {
        return nullptr;
    }
    return items_[static_cast<size_t>(index)];
}

int CContainerUI::GetItemIndex(CControlUI* control) const {
    auto it = std::find(items_.begin(), items_.end(), control);
    return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

bool CContainerUI::SetAttribute(const QString& name, const QString& value) {
    int n[4] = {};
    if (name == "inset" && box_ && ParseSkinInts(value, n, 4)) {
        box_->setContentsMargins(n[0], n[1], n[2], n[3]);
    } else if (name == "childpadding" && box_ && ParseSkinInts(value, n, 1)) {
        box_->setSpacing(n[0]);
    } else if (name == "childalign") {
        // Alignment of the items across the layout's direction.
        if (value == "center") {
            // In a horizontal layout, centring across the direction is vertical centring;
            // otherwise it is horizontal.
            childAlign_ =
                box_ && box_->direction() == QBoxLayout::LeftToRight ? Qt::AlignVCenter : Qt::AlignHCenter;
        } else if (value == "left") {
            childAlign_ = Qt::AlignLeft;
        } else if (value == "right") {
            childAlign_ = Qt::AlignRight;
        } else {
            return false;
        }
    } else {
        return CControlUI::SetAttribute(name, value);
    }
    return true;
}

CHorizontalLayoutUI::CHorizontalLayoutUI() {
    BoxLayout()->setDirection(QBoxLayout::LeftToRight);
}
