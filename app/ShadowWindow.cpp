/*
 * A top-level widget that paints a shadow image as it is: its window flags and attributes keep it
 * out of focus, activation and input, and each SetImage replaces the image and schedules a
 * repaint.
 */
#include "app/ShadowWindow.h"

#include <utility>

#include <QPainter>

ShadowWindow::ShadowWindow(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowTransparentForInput |
                         Qt::WindowDoesNotAcceptFocus | Qt::NoDropShadowWindowHint) {
    setObjectName(QStringLiteral("VantaShadowWnd"));
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void ShadowWindow::SetImage(QImage image) {
    image_ = std::move(image);
    update();
}

void ShadowWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Source, not source-over: the image's alpha is the window's alpha.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    // Clearing the whole rect first leaves any area the image does not cover transparent instead
    // of keeping old content.
    painter.fillRect(rect(), Qt::transparent);
    painter.drawImage(0, 0, image_);
}
