#pragma once

#include <QtGui/qrgb.h>
#include <QImage>
#include <QRegion>
#include <QSize>

// How a drop shadow looks. The image is the parent's size plus `size` on every side and is shown at the
// parent's top-left corner moved by (xOffset - size, yOffset - size).
struct ShadowParams {
    int darkness = 150;  // alpha of the shadow's core, 0..255
    int sharpness = 5;   // width of the soft border in pixels, 0..255
    int size = 0;        // how far the shadow reaches beyond the parent on each side
    int xOffset = 5;
    int yOffset = 5;
    QRgb color = 0;  // 0xRRGGBB; the alpha byte is ignored
};

// Paints the soft shadow of a window whose shape is `silhouette` (in the window's own coordinates, clipped
// to `parentSize`) into a QImage::Format_ARGB32_Premultiplied image. Pixels the window itself covers stay
// fully transparent, so the shadow can be stacked above or below the window alike. Returns a null image
// when a negative size leaves nothing of the window.
QImage MakeShadow(const QRegion& silhouette, const QSize& parentSize, const ShadowParams& params);
