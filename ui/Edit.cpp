/*
 * Wraps a QLineEdit so that the skin's text field reads and writes the line edit's text directly
 * and reports each edit as a notification.
 */
#include "ui/Edit.h"

#include <QLineEdit>

#include "ui/Notify.h"

CEditUI::CEditUI() : CControlUI(new QLineEdit) {
    // textChanged fires for SetText as well as for typing, so a text set by the program also sends
    // textchanged.
    connect(Field(), &QLineEdit::textChanged, this, [this] { SendNotify(kNotifyTextChanged); });
}

QLineEdit* CEditUI::Field() const {
    return static_cast<QLineEdit*>(Inner());
}

QString CEditUI::GetText() const {
    return Field()->text();
}

void CEditUI::SetText(const QString& text) {
    Field()->setText(text);
}

bool CEditUI::SetAttribute(const QString& name, const QString& value) {
    if (name == "prompttext") {
        Field()->setPlaceholderText(value);
    } else if (name == "maxchar") {
        bool ok = false;
        const int n = value.toInt(&ok);
        if (!ok) {
            return false;
        }
        Field()->setMaxLength(n);
    } else {
        return CControlUI::SetAttribute(name, value);
    }
    return true;
}
