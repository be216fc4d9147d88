#pragma once

#include <QSize>

#include "ui/Control.h"

class QLabel;

// A line (or with wordwrap, a block) of text, or an image.
class CLabelUI : public CControlUI {
    Q_OBJECT

  public:
    CLabelUI();
    QString GetClass() const override { return QStringLiteral("Label"); }

    QString GetText() const override;
    void SetText(const QString& text) override;

    bool SetAttribute(const QString& name, const QString& value) override;

  private:
    QLabel* Text() const;

    QString image_;
    QSize imageSize_;
};
