#pragma once

#include "ui/Control.h"

class QPushButton;

// A push button; a click sends "click".
class CButtonUI : public CControlUI {
    Q_OBJECT

  public:
    CButtonUI();
    QString GetClass() const override { return QStringLiteral("Button"); }

    QString GetText() const override;
    void SetText(const QString& text) override;
    // Does what a user's click does (nothing when the button is disabled or hidden).
    virtual bool Activate();

    bool SetAttribute(const QString& name, const QString& value) override;

  protected:
    QPushButton* Button() const;
};
