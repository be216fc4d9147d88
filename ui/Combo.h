#pragma once

#include "ui/Control.h"

class QComboBox;

// A drop-down list of text items; a user's choice of another item sends "itemselect" with the new
// index in wParam and the old one in lParam.
class CComboUI : public CControlUI {
    Q_OBJECT

  public:
    CComboUI();
    QString GetClass() const override { return QStringLiteral("Combo"); }

    // The text of the current item.
    QString GetText() const override;

    int GetCount() const;
    int GetCurSel() const;
    QString GetItemText(int index) const;
    // False (and nothing changes) when there is no such item.
    bool SelectItem(int index, bool sendNotify = true);
    void Add(const QString& text);
    void RemoveAll();

    bool SetAttribute(const QString& name, const QString& value) override;

  private:
    QComboBox* Box() const;

    int current_ = -1;
    bool quiet_ = false;
};
