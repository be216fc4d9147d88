#pragma once

#include <vector>

#include "ui/Control.h"

class QBoxLayout;

// A control holding other controls in order. The default container stacks them vertically.
class CContainerUI : public CControlUI {
    Q_OBJECT

  public:
    CContainerUI();
    QString GetClass() const override { return QStringLiteral("Container"); }

    // Appends or inserts a control; the container takes ownership.
    bool Add(CControlUI* control);
    bool AddAt(CControlUI* control, int index);
    // Takes the control out of the container and deletes it (later, so a control may remove itself
    // from inside its own notification). False when it is not an item of this container.
    bool Remove(CControlUI* control);
    void RemoveAll();
    int GetCount() const { return static_cast<int>(items_.size()); }
    CControlUI* GetItemAt(int index) const;
    int GetItemIndex(CControlUI* control) const;

    bool SetAttribute(const QString& name, const QString& value) override;

  protected:
    explicit CContainerUI(QWidget* inner);
    // The widget the items live in and the layout they are placed by.
    virtual QWidget* ItemParent() { return this; }
    virtual void PlaceItem(CControlUI* control, int index);
    QBoxLayout* BoxLayout() const { return box_; }
    void SetBoxLayout(QBoxLayout* box) { box_ = box; }

  private:
    std::vector<CControlUI*> items_;
    QBoxLayout* box_ = nullptr;
    Qt::Alignment childAlign_;
};

class CVerticalLayoutUI : public CContainerUI {
    Q_OBJECT

  public:
    QString GetClass() const override { return QStringLiteral("VerticalLayout"); }
};

class CHorizontalLayoutUI : public CContainerUI {
    Q_OBJECT

  public:
    CHorizontalLayoutUI();
    QString GetClass() const override { return QStringLiteral("HorizontalLayout"); }
};

// One row of a list; laid out horizontally.
class CListContainerElementUI : public CHorizontalLayoutUI {
    Q_OBJECT

  public:
    QString GetClass() const override { return QStringLiteral("ListContainerElement"); }
};
