#pragma once

#include "ui/Control.h"

class QAbstractButton;

// A selectable control. Options sharing a group name in one window exclude each other; a user's
// click sends "click" and then, when the selection changed, "selectchanged".
class COptionUI : public CControlUI {
    Q_OBJECT

  public:
    COptionUI();
    QString GetClass() const override { return QStringLiteral("Option"); }

    QString GetText() const override;
    void SetText(const QString& text) override;

    bool IsSelected() const { return selected_; }
    // Selecting a grouped option clears the others of its group (without notifications for them).
    void Selected(bool selected, bool sendNotify = true);
    QString GetGroup() const { return group_; }
    void SetGroup(const QString& group) { group_ = group; }
    // Does what a user's click does.
    bool Activate();

    bool SetAttribute(const QString& name, const QString& value) override;

  signals:
    // The selection changed, by a click or by the program, with or without a notification.
    void selectedChanged(bool selected);

  protected:
    explicit COptionUI(QAbstractButton* inner);

  private:
    QAbstractButton* Box() const;
    void OnUserClick();

    QString group_;
    bool selected_ = false;
};

// A check box: an option without a group.
class CCheckBoxUI : public COptionUI {
    Q_OBJECT

  public:
    CCheckBoxUI();
    QString GetClass() const override { return QStringLiteral("CheckBox"); }
    bool GetCheck() const { return IsSelected(); }
    void SetCheck(bool check, bool sendNotify = true) { Selected(check, sendNotify); }
};
