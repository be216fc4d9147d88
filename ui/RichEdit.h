#pragma once

#include "ui/Control.h"

class QPlainTextEdit;

// A text field of several lines (plain text, wrapped at the field's width); every change of its text
// sends "textchanged".
class CRichEditUI : public CControlUI {
    Q_OBJECT

  public:
    CRichEditUI();
    QString GetClass() const override { return QStringLiteral("RichEdit"); }

    QString GetText() const override;
    void SetText(const QString& text) override;

    bool SetAttribute(const QString& name, const QString& value) override;

  private:
    QPlainTextEdit* Field() const;
};
