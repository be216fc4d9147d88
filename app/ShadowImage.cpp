#include "app/ShadowImage.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// Windows are never larger than this on any screen (the X11 coordinate limit); larger requests are refused
// instead of overflowing the image size.
constexpr int kMaxImageSide = 32767;

// The first and last column (inclusive) of one row of a silhouette; first > last means the row is empty.
struct Span {
    int first = 1;
    int last = 0;
    bool Empty() const { return first > last; }
    bool Contains(int x) const { return first <= x && x <= last; }
};

using SpanTable = std::vector<Span>;

Span SpanAt(const SpanTable& rows, int row) {
    return row >= 0 && row < static_cast<int>(rows.size()) ? rows[row] : Span{};
}

// Only the outer columns of each row count: the shadow treats the window as one piece without holes.
SpanTable RowSpans(const QRegion& silhouette, int width, int height) {
    SpanTable rows(height);
    const QRegion inside = silhouette.intersected(QRect(0, 0, width, height));
    for (const QRect& rect : inside) {
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            Span& span = rows[y];
            span = span.Empty() ? Span{rect.left(), rect.right()}
                                : Span{std::min(span.first, rect.left()), std::max(span.last, rect.right())};
        }
    }
    return rows;
}

// One erosion pass with a 3x3 square: a pixel stays only when it and its eight neighbours are inside.
// Rows beyond the table are empty, so the silhouette shrinks from the top and bottom as well.
SpanTable Erode(const SpanTable& rows, bool& anyLeft) {
    SpanTable eroded(rows.size());
    anyLeft = false;
    for (int y = 0; y < static_cast<int>(rows.size()); ++y) {
        const Span above = SpanAt(rows, y - 1);
        const Span here = rows[y];
        const Span below = SpanAt(rows, y + 1);
        if (above.Empty() || here.Empty() || below.Empty()) {
            continue;
        }
        const Span narrowed{std::max({above.first, here.first, below.first}) + 1,
                            std::min({above.last, here.last, below.last}) - 1};
        if (!narrowed.Empty()) {
            eroded[y] = narrowed;
            anyLeft = true;
        }
    }
    return eroded;
}

// Alpha by distance from a pixel of the shrunk silhouette: full darkness inside the core radius, then a
// linear fall over sharpness + 1 pixels, nothing beyond the radius.
class Kernel {
  public:
    Kernel(int darkness, int sharpness, int size)
        : radius_(std::max(sharpness, size)), side_(2 * radius_ + 1), alpha_(side_ * side_) {
        const int core = size > sharpness ? size - sharpness : 0;
        for (int dy = -radius_; dy <= radius_; ++dy) {
            for (int dx = -radius_; dx <= radius_; ++dx) {
                const double distance = std::sqrt(static_cast<double>(dx * dx + dy * dy));
                int alpha = 0;
                if (distance < core) {
                    alpha = darkness;
                } else if (distance <= radius_) {
                    // Multiplying before dividing keeps whole-pixel distances exact.
                    alpha =
                        static_cast<int>(darkness * (sharpness + 1 - (distance - core)) / (sharpness + 1));
                }
                alpha_[(dy + radius_) * side_ + dx + radius_] = static_cast<uint8_t>(alpha);
            }
        }
    }

    int Radius() const { return radius_; }
    uint8_t At(int dx, int dy) const { return alpha_[(dy + radius_) * side_ + dx + radius_]; }

  private:
    int radius_;
    int side_;
    std::vector<uint8_t> alpha_;
};

// The shadow's alpha per pixel before it is coloured; every write is clipped to the image.
class AlphaCanvas {
  public:
    AlphaCanvas(int width, int height)
        : width_(width), height_(height), alpha_(static_cast<size_t>(width) * height) {}

    // Keeps the larger alpha per pixel, so overlapping stamps do not add up.
    void Stamp(const Kernel& kernel, int cx, int cy) {
        const int r = kernel.Radius();
        for (int y = std::max(cy - r, 0); y <= std::min(cy + r, height_ - 1); ++y) {
            for (int x = std::max(cx - r, 0); x <= std::min(cx + r, width_ - 1); ++x) {
                uint8_t& pixel = alpha_[Index(x, y)];
                pixel = std::max(pixel, kernel.At(x - cx, y - cy));
            }
        }
    }

    void FillRow(int y, int first, int last, uint8_t alpha) {
        if (y < 0 || y >= height_) {
            return;
        }
        for (int x = std::max(first, 0); x <= std::min(last, width_ - 1); ++x) {
            alpha_[Index(x, y)] = alpha;
        }
    }

    void PaintInto(QImage& image, QRgb color) const {
        for (int y = 0; y < height_; ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < width_; ++x) {
                line[x] = Premultiplied(color, alpha_[Index(x, y)]);
            }
        }
    }

  private:
    size_t Index(int x, int y) const { return static_cast<size_t>(y) * width_ + x; }

    static QRgb Premultiplied(QRgb color, uint32_t alpha) {
        const auto scale = [alpha](uint32_t channel) { return (channel * alpha + 127) / 255; };
        return alpha << 24 | scale(qRed(color)) << 16 | scale(qGreen(color)) << 8 | scale(qBlue(color));
    }

    int width_;
    int height_;
    std::vector<uint8_t> alpha_;
};

// A pixel needs the kernel stamped on it unless all eight neighbours are inside the silhouette too; the
// nearest silhouette pixel to any outside point is always such a border pixel.
bool IsBorder(const SpanTable& rows, int y, int x) {
    for (int neighbour : {y - 1, y + 1}) {
        const Span span = SpanAt(rows, neighbour);
        if (!span.Contains(x - 1) || !span.Contains(x + 1)) {
            return true;
        }
    }
    return !rows[y].Contains(x - 1) || !rows[y].Contains(x + 1);
}

}  // namespace

QImage MakeShadow(const QRegion& silhouette, const QSize& parentSize, const ShadowParams& params) {
    const int parentWidth = std::clamp(parentSize.width(), 0, kMaxImageSide);
    const int parentHeight = std::clamp(parentSize.height(), 0, kMaxImageSide);
    const int size = params.size;
    const long long width = parentWidth + 2LL * size;
    const long long height = parentHeight + 2LL * size;
    if (width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide) {
        return QImage();
    }
    QImage image(static_cast<int>(width), static_cast<int>(height), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) {
        return QImage();
    }
    const int darkness = std::clamp(params.darkness, 0, 255);
    const int sharpness = std::clamp(params.sharpness, 0, 255);

    // Shrinking the silhouette first makes the soft border end `size` pixels beyond the window.
    const SpanTable parentRows = RowSpans(silhouette, parentWidth, parentHeight);
    SpanTable core = parentRows;
    for (int pass = 0, passes = sharpness - size; pass < passes; ++pass) {
        bool anyLeft = false;
        core = Erode(core, anyLeft);
        if (!anyLeft) {
            break;
        }
    }

    // The window's row r is the image's row r + size, its column c the image's column c + size.
    SpanTable shadowRows(image.height());
    for (int y = 0; y < image.height(); ++y) {
        const Span span = SpanAt(core, y - size);
        if (!span.Empty()) {
            shadowRows[y] = Span{span.first + size, span.last + size};
        }
    }

    const Kernel kernel(darkness, sharpness, size);
    AlphaCanvas canvas(image.width(), image.height());
    for (int y = 0; y < image.height(); ++y) {
        const Span span = shadowRows[y];
        for (int x = span.first; x <= span.last; ++x) {
            if (IsBorder(shadowRows, y, x)) {
                canvas.Stamp(kernel, x, y);
            }
        }
        canvas.FillRow(y, span.first, span.last, static_cast<uint8_t>(darkness));
    }

    // The window itself sits at (size - xOffset, size - yOffset) in the image; nothing is drawn under it.
    const auto placed = [size](int offset) {
        return static_cast<int>(
            std::clamp(size - static_cast<long long>(offset), -2LL * kMaxImageSide, 2LL * kMaxImageSide));
    };
    const int windowLeft = placed(params.xOffset);
    const int windowTop = placed(params.yOffset);
    for (int r = 0; r < parentHeight; ++r) {
        const Span span = parentRows[r];
        if (!span.Empty()) {
            canvas.FillRow(r + windowTop, span.first + windowLeft, span.last + windowLeft, 0);
        }
    }

    canvas.PaintInto(image, params.color);
    return image;
}
