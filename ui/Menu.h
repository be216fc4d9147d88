#pragma once

#include "ui/Button.h"
#include "ui/Container.h"

// The column of items of a popup menu.
class CMenuUI : public CVerticalLayoutUI {
    Q_OBJECT

  public:
    QString GetClass() const override { return QStringLiteral("Menu"); }
};

// One item of a popup menu. A user's click sends "itemclick" and then "itemselect", both with the
// item's index in its menu as wParam and 0 as lParam.
class CMenuElementUI : public CButtonUI {
    Q_OBJECT

  public:
    CMenuElementUI();
    QString GetClass() const override { return QStringLiteral("MenuElement"); }
    bool Activate() override;
};
