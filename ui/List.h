#pragma once

#include "ui/Container.h"

class QScrollArea;

// A scrolling column of rows (usually CListContainerElementUI built from a template).
class CListUI : public CContainerUI {
    Q_OBJECT

  public:
    CListUI();
    QString GetClass() const override { return QStringLiteral("List"); }

  protected:
    QWidget* ItemParent() override { return content_; }

  private:
    QScrollArea* scroll_;
    QWidget* content_;
};
