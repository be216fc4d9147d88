/*
 * Wraps a QPlainTextEdit as a control: text is read and written as plain text, each textChanged
 * signal is forwarded as a notification, and "prompttext" becomes the placeholder.
 */
#include "ui/RichEdit.h"

#include <QPlainTextEdit>

#include "ui/Notify.h"

CRichEditUI::CRichEditUI() : CControlUI(new QPlainTextEdit) {
    // Tab moves on to the next field instead of writing a tab into the text.
    Field()->setTabChangesFocus(true);
    connect(Field(), &QPlainTextEdit::textChanged, this, [this] { SendNotify(kNotifyTextChanged); });
}

QPlainTextEdit* CRichEditUI::Field() const {
    return static_cast<QPlainTextEdit*>(Inner());
}

QString CRichEditUI::GetText() const {
    return Field()->toPlainText();
}

void CRichEditUI::SetText(const QString& text) {
    // setPlainText emits textChanged, so setting the text from code also sends the notification.
    Field()->setPlainText(text);
}

bool CRichEditUI::SetAttribute(const QString& name, const QString& value) {
    if (name == "prompttext") {
        Field()->setPlaceholderText(value);
    } else {
        return CControlUI::SetAttribute(name, value);
    }
    return true;
}
