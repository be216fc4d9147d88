/*
 * CProgressUI keeps a range and value and mirrors them onto its inner widget, which is a
 * QProgressBar for the plain bar or a QSlider for CSliderUI. Every setter restores min_ <= value_
 * <= max_ and then calls Show. A user's drag flows the other way: the slider's value is stored as
 * it comes and sent on as "valuechanged".
 */
#include "ui/Slider.h"

#include <algorithm>

#include <QProgressBar>
#include <QSignalBlocker>
#include <QSlider>

#include "ui/Notify.h"

CProgressUI::CProgressUI() : CProgressUI(new QProgressBar) {
    static_cast<QProgressBar*>(Inner())->setTextVisible(false);
}

CProgressUI::CProgressUI(QWidget* inner) : CControlUI(inner) {
    Show();
}

void CProgressUI::SetMinValue(int value) {
    min_ = value;
    // Raising the minimum past the maximum drags the maximum along: from 0..100, SetMinValue(150)
    // gives the range 150..150 and the value 150.
    max_ = std::max(max_, min_);
    value_ = std::clamp(value_, min_, max_);
    Show();
}

void CProgressUI::SetMaxValue(int value) {
    max_ = value;
    min_ = std::min(max_, min_);
    value_ = std::clamp(value_, min_, max_);
    Show();
}

void CProgressUI::SetValue(int value) {
    value_ = std::clamp(value, min_, max_);
    Show();
}

void CProgressUI::Show() {
    if (auto* bar = qobject_cast<QProgressBar*>(Inner())) {
        bar->setRange(min_, max_);
        bar->setValue(value_);
    } else if (auto* slider = qobject_cast<QSlider*>(Inner())) {
        // Blocking the slider's signals stops a value set from code from coming back as a user's
        // "valuechanged".
        const QSignalBlocker block(slider);
        slider->setRange(min_, max_);
        slider->setValue(value_);
    }
}

bool CProgressUI::SetAttribute(const QString& name, const QString& value) {
    bool ok = false;
    const int n = value.toInt(&ok);
    // Text that is not an integer falls through to CControlUI::SetAttribute.
    if (name == "min" && ok) {
        SetMinValue(n);
    } else if (name == "max" && ok) {
        SetMaxValue(n);
    } else if (name == "value" && ok) {
        SetValue(n);
    } else {
        return CControlUI::SetAttribute(name, value);
    }
    return true;
}

CSliderUI::CSliderUI() : CProgressUI(new QSlider(Qt::Horizontal)) {
    auto* slider = static_cast<QSlider*>(Inner());
    slider->setCursor(Qt::PointingHandCursor);
    connect(slider, &QSlider::valueChanged, this, [this](int value) {
        TakeUserValue(value);
        SendNotify(kNotifyValueChanged, static_cast<uintptr_t>(value));
    });
}
