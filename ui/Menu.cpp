/*
 * Menu item whose button click goes through Activate. Activate sends itemclick and then
 * itemselect, carrying the item's position in its parent container, or 0 when the parent is not a
 * container.
 */
#include "ui/Menu.h"

#include <QPushButton>

#include "ui/Notify.h"

CMenuElementUI::CMenuElementUI() {
    // Replace the button's own "click" with the item notifications.
    disconnect(Button(), &QPushButton::clicked, this, nullptr);
    connect(Button(), &QPushButton::clicked, this, [this] { Activate(); });
}

bool CMenuElementUI::Activate() {
    if (!IsEnabled() || !IsVisible()) {
        return false;
    }
    int index = 0;
    if (auto* menu = qobject_cast<CContainerUI*>(parentWidget())) {
        index = menu->GetItemIndex(this);
    }
    SendNotify(kNotifyItemClick, static_cast<uintptr_t>(index), 0);
    SendNotify(kNotifyItemSelect, static_cast<uintptr_t>(index), 0);
    return true;
}
