#pragma once

#include "ui/Container.h"

class QStackedLayout;

// Shows one of its items at a time.
class CTabLayoutUI : public CContainerUI {
    Q_OBJECT

  public:
    CTabLayoutUI();
    QString GetClass() const override { return QStringLiteral("TabLayout"); }

    // Shows page index; false (and nothing changes) when there is no such page.
    bool SelectItem(int index);
    int GetCurSel() const;

    bool SetAttribute(const QString& name, const QString& value) override;

  protected:
    void PlaceItem(CControlUI* control, int index) override;

  private:
    QStackedLayout* stack_;
    int wantedPage_ = 0;
};
