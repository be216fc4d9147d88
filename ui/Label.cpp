/*
 * Shows the skin's text or image through a QLabel and maps the label attributes onto it.
 */
#include "ui/Label.h"

#include <QLabel>
#include <QPixmap>

#include "ui/PaintManager.h"

CLabelUI::CLabelUI() : CControlUI(new QLabel) {
    // Plain text format means a text holding markup-like characters, such as a file name, is never
    // read as rich text.
    Text()->setTextFormat(Qt::PlainText);
}

QLabel* CLabelUI::Text() const {
    return static_cast<QLabel*>(Inner());
}

QString CLabelUI::GetText() const {
    return Text()->text();
}

void CLabelUI::SetText(const QString& text) {
    Text()->setText(text);
}

bool CLabelUI::SetAttribute(const QString& name, const QString& value) {
    int n[2] = {};
    if (name == "align") {
        if (value == "center") {
            Text()->setAlignment(Qt::AlignCenter);
        } else if (value == "right") {
            Text()->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        } else if (value == "left") {
            Text()->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        } else {
            return false;
        }
    } else if (name == "wordwrap") {
        // Any value other than "true" turns wrapping off.
        Text()->setWordWrap(value == "true");
    } else if (name == "selectable") {
        // Lets the user select and copy the text (a path or an address to take elsewhere).
        Text()->setTextInteractionFlags(value == "true" ? Qt::TextSelectableByMouse : Qt::NoTextInteraction);
    } else if (name == "image" || name == "imagesize") {
        // "image" names a picture of the skin folder; "imagesize" scales it to w,h.
        if (name == "image") {
            image_ = value;
        } else if (!ParseSkinInts(value, n, 2)) {
            return false;
        } else {
            imageSize_ = QSize(n[0], n[1]);
        }
        // The picture is reloaded from the current image and size whenever either attribute is
        // set, so the two attributes may come in either order.
        QPixmap picture(CPaintManagerUI::GetResourcePath() + image_);
        if (picture.isNull()) {
            // A missing picture fails, except while no image has been named yet; that is why an
            // imagesize given before image succeeds.
            return image_.isEmpty();
        }
        if (imageSize_.isValid()) {
            // The picture is fitted inside the size: a 100x50 picture with imagesize 40,40 becomes
            // 40x20.
            picture = picture.scaled(imageSize_, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        }
        Text()->setPixmap(picture);
    } else {
        return CControlUI::SetAttribute(name, value);
    }
    return true;
}
