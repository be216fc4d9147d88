/*
 * Shows one page of a container through a QStackedLayout. wantedPage_ holds the page asked for,
 * from "selectedid" or SelectItem, so a page can be chosen before the items exist, and PlaceItem
 * makes the page current when it lands at that index.
 */
#include "ui/TabLayout.h"

#include <QStackedLayout>

CTabLayoutUI::CTabLayoutUI() : CContainerUI(nullptr) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    stack_ = new QStackedLayout(this);
    stack_->setContentsMargins(0, 0, 0, 0);
}

void CTabLayoutUI::PlaceItem(CControlUI* control, int index) {
    stack_->insertWidget(index, control);
    if (index == wantedPage_) {
        stack_->setCurrentIndex(index);
    }
}

bool CTabLayoutUI::SelectItem(int index) {
    if (index < 0 || index >= GetCount()) {
        return false;
    }
    wantedPage_ = index;
    stack_->setCurrentWidget(GetItemAt(index));
    return true;
}

int CTabLayoutUI::GetCurSel() const {
    return GetItemIndex(static_cast<CControlUI*>(stack_->currentWidget()));
}

bool CTabLayoutUI::SetAttribute(const QString& name, const QString& value) {
    if (name == "selectedid") {
        bool ok = false;
        // Text that is not a number sets wantedPage_ to 0 and returns false.
        wantedPage_ = value.toInt(&ok);
        return ok;
    }
    return CContainerUI::SetAttribute(name, value);
}
