#pragma once

#include "ui/Control.h"

// A bar showing a value within a range.
class CProgressUI : public CControlUI {
    Q_OBJECT

  public:
    CProgressUI();
    QString GetClass() const override { return QStringLiteral("Progress"); }

    int GetMinValue() const { return min_; }
    int GetMaxValue() const { return max_; }
    int GetValue() const { return value_; }
    void SetMinValue(int value);
    void SetMaxValue(int value);
    // Clamped to the range.
    void SetValue(int value);

    bool SetAttribute(const QString& name, const QString& value) override;

  protected:
    explicit CProgressUI(QWidget* inner);
    void TakeUserValue(int value) { value_ = value; }

  private:
    void Show();

    int min_ = 0;
    int max_ = 100;
    int value_ = 0;
};

// A progress bar the user can drag; a user's change sends "valuechanged" with the value in wParam.
class CSliderUI : public CProgressUI {
    Q_OBJECT

  public:
    CSliderUI();
    QString GetClass() const override { return QStringLiteral("Slider"); }
};
