#pragma once

#include "ui/Control.h"

class QLineEdit;

// A one-line text field; every change of its text sends "textchanged".
class CEditUI : public CControlUI {
    Q_OBJECT

  public:
    CEditUI();
    QString GetClass() const override { return QStringLiteral("Edit"); }

    QString GetText() const override;
    void SetText(const QString& text) override;

    bool SetAttribute(const QString& name, const QString& value) override;

  private:
    QLineEdit* Field() const;
};
