#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QImage>
#include <QRegion>

#include "app/ShadowImage.h"

namespace {

QRgb RawPixel(const QImage& image, int x, int y) {
    return reinterpret_cast<const QRgb*>(image.constScanLine(y))[x];
}

int AlphaAt(const QImage& image, int x, int y) {
    return qAlpha(RawPixel(image, x, y));
}

ShadowParams Params(int size, int sharpness, int xOffset, int yOffset, int darkness = 150) {
    ShadowParams params;
    params.size = size;
    params.sharpness = sharpness;
    params.xOffset = xOffset;
    params.yOffset = yOffset;
    params.darkness = darkness;
    return params;
}

// All cases shadow a 40x30 window, except "negative", which shadows a 100x80 one.
const QSize kWindow(40, 30);
const QSize kLargeWindow(100, 80);

// darkness 150, sharpness 5, size 0, offset (5, 5): the image is 40x30 with the window at (-5, -5), so
// only the bands x >= 35 and y >= 25 show. The silhouette shrinks 5 times to columns 5..34 and rows
// 5..24; beyond it the kernel falls as 150 * (6 - d) / 6, truncated: d = 1..5 gives 125, 100, 75, 50, 25,
// d = sqrt 2 gives 114, sqrt 8 gives 79, sqrt 10 gives 70, sqrt 18 gives 43, sqrt 20 gives 38, and
// d > 5 gives 0.
const ShadowParams kDefaults{};
// size 8, sharpness 5, offset (0, 0): image 56x46, window at (8, 8) to (47, 37), no shrinking. The kernel
// is full dark for d < 3 and falls as 25 * (9 - d) up to d = 8: 150 at d = 3, 125 at 4, ... 25 at 8;
// sqrt 18 gives 118, sqrt 45 gives 57, sqrt 50 gives 48.
const ShadowParams kWide = Params(8, 5, 0, 0);
// size 4, sharpness 5, offset (0, 0), the message boxes' shadow: image 48x38, window at (4, 4), one
// shrinking pass leaves columns 5..42; the kernel is the default one.
const ShadowParams kMessageBox = Params(4, 5, 0, 0);
// size -10, sharpness 5, offset (20, 20) on the 100x80 window: image 80x60 shown at the window's corner
// plus (30, 30), so the window covers x <= 69, y <= 49. Fifteen passes leave window columns 15..84 and
// rows 15..64, which are image columns 5..74 and rows 5..54; the kernel is the default one.
const ShadowParams kNegative = Params(-10, 5, 20, 20);
// size 3, sharpness 0: a hard edge, full dark up to d = 3 and nothing beyond.
const ShadowParams kHardEdge = Params(3, 0, 0, 0);

struct KernelCase {
    const char* name;
    ShadowParams params;
    QSize window;
    int x;
    int y;
    int alpha;
};

const std::vector<KernelCase> kKernelCases = {
    {"default_right_d1", kDefaults, kWindow, 35, 15, 125},
    {"default_right_d2", kDefaults, kWindow, 36, 15, 100},
    {"default_right_d3", kDefaults, kWindow, 37, 15, 75},
    {"default_right_d4", kDefaults, kWindow, 38, 15, 50},
    {"default_right_d5", kDefaults, kWindow, 39, 15, 25},
    {"default_bottom_d1", kDefaults, kWindow, 20, 25, 125},
    {"default_bottom_d5", kDefaults, kWindow, 20, 29, 25},
    {"default_diagonal_1_1", kDefaults, kWindow, 35, 25, 114},
    {"default_diagonal_2_2", kDefaults, kWindow, 36, 26, 79},
    {"default_diagonal_3_3", kDefaults, kWindow, 37, 27, 43},
    {"default_diagonal_4_2", kDefaults, kWindow, 38, 26, 38},
    {"default_above_core_1_3", kDefaults, kWindow, 35, 2, 70},
    {"default_just_beyond_radius", kDefaults, kWindow, 39, 25, 0},
    {"default_far_corner", kDefaults, kWindow, 39, 29, 0},
    {"default_top_right_corner", kDefaults, kWindow, 39, 0, 0},
    {"default_under_window_edge", kDefaults, kWindow, 34, 24, 0},
    {"default_under_window", kDefaults, kWindow, 10, 10, 0},
    {"darkness_255_right_d1", Params(0, 5, 5, 5, 255), kWindow, 35, 15, 212},
    {"wide_left_d8", kWide, kWindow, 0, 23, 25},
    {"wide_left_d7", kWide, kWindow, 1, 23, 50},
    {"wide_left_d6", kWide, kWindow, 2, 23, 75},
    {"wide_left_d5", kWide, kWindow, 3, 23, 100},
    {"wide_left_d4", kWide, kWindow, 4, 23, 125},
    {"wide_left_d3_core_edge", kWide, kWindow, 5, 23, 150},
    {"wide_left_d2_core", kWide, kWindow, 6, 23, 150},
    {"wide_left_d1_core", kWide, kWindow, 7, 23, 150},
    {"wide_right_d8", kWide, kWindow, 55, 23, 25},
    {"wide_right_d1", kWide, kWindow, 48, 23, 150},
    {"wide_top_d8", kWide, kWindow, 28, 0, 25},
    {"wide_top_d4", kWide, kWindow, 28, 4, 125},
    {"wide_bottom_d8", kWide, kWindow, 28, 45, 25},
    {"wide_diagonal_5_5", kWide, kWindow, 3, 3, 48},
    {"wide_diagonal_3_3", kWide, kWindow, 5, 5, 118},
    {"wide_diagonal_6_3", kWide, kWindow, 2, 5, 57},
    {"wide_corner", kWide, kWindow, 0, 0, 0},
    {"wide_under_window", kWide, kWindow, 8, 8, 0},
    {"message_box_left_d5", kMessageBox, kWindow, 0, 19, 25},
    {"message_box_left_d2", kMessageBox, kWindow, 3, 19, 100},
    {"message_box_right_d5", kMessageBox, kWindow, 47, 19, 25},
    {"message_box_under_window", kMessageBox, kWindow, 4, 19, 0},
    {"negative_right_d1", kNegative, kLargeWindow, 75, 30, 125},
    {"negative_right_d5", kNegative, kLargeWindow, 79, 30, 25},
    {"negative_bottom_d1", kNegative, kLargeWindow, 30, 55, 125},
    {"negative_bottom_d5", kNegative, kLargeWindow, 30, 59, 25},
    {"negative_diagonal_3_3", kNegative, kLargeWindow, 77, 57, 43},
    {"negative_above_core_1_3", kNegative, kLargeWindow, 75, 2, 70},
    {"negative_under_window", kNegative, kLargeWindow, 69, 49, 0},
    {"hard_edge_d3", kHardEdge, kWindow, 0, 18, 150},
    {"hard_edge_diagonal_2_2", kHardEdge, kWindow, 1, 1, 150},
    {"hard_edge_beyond", kHardEdge, kWindow, 0, 1, 0},
};

class ShadowKernelTest : public ::testing::TestWithParam<KernelCase> {};

TEST_P(ShadowKernelTest, AlphaAtProbeMatchesHandWorkedKernel) {
    const KernelCase& c = GetParam();
    const QImage image = MakeShadow(QRegion(QRect(QPoint(0, 0), c.window)), c.window, c.params);
    ASSERT_EQ(image.format(), QImage::Format_ARGB32_Premultiplied);
    ASSERT_EQ(image.size(), c.window + QSize(2 * c.params.size, 2 * c.params.size));
    EXPECT_EQ(AlphaAt(image, c.x, c.y), c.alpha);
}

INSTANTIATE_TEST_SUITE_P(HandWorked, ShadowKernelTest, ::testing::ValuesIn(kKernelCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MakeShadowTest, PremultipliesTheColourByEachPixelsAlpha) {
    ShadowParams params;
    params.color = 0xFF8000;
    const QImage image = MakeShadow(QRegion(0, 0, 40, 30), kWindow, params);
    // alpha 125: red 255 -> 125, green 128 -> 63 (rounded), blue 0.
    EXPECT_EQ(RawPixel(image, 35, 15), 0x7D7D3F00u);
    // alpha 25: red 25, green 13.
    EXPECT_EQ(RawPixel(image, 39, 15), 0x19190D00u);
    EXPECT_EQ(RawPixel(image, 10, 10), 0u);
}

TEST(MakeShadowTest, SpaceCutOutOfTheWindowShapeIsShadowed) {
    // A window with its top-right quarter cut away (window columns 20..39 of rows 0..9).
    const QRegion shape = QRegion(0, 0, 40, 30).subtracted(QRegion(20, 0, 20, 10));
    const QImage image = MakeShadow(shape, kWindow, kWide);
    // Image pixel = window pixel + (8, 8). Window (30, 2) is 8 below nothing and 8 above row 10: 25.
    EXPECT_EQ(AlphaAt(image, 38, 10), 25);
    EXPECT_EQ(AlphaAt(image, 38, 13), 100);  // window (30, 5), d = 5
    EXPECT_EQ(AlphaAt(image, 38, 16), 150);  // window (30, 8), d = 2, inside the full-dark core
    EXPECT_EQ(AlphaAt(image, 29, 10), 150);  // window (21, 2), d = 2 from column 19
    EXPECT_EQ(AlphaAt(image, 27, 10), 0);    // window (19, 2) is part of the window
}

struct UnderWindowCase {
    const char* name;
    ShadowParams params;
    QRegion shape;
    QSize window;
};

class ShadowUnderWindowTest : public ::testing::TestWithParam<UnderWindowCase> {};

TEST_P(ShadowUnderWindowTest, NothingIsDrawnWhereTheWindowIs) {
    const UnderWindowCase& c = GetParam();
    const QImage image = MakeShadow(c.shape, c.window, c.params);
    ASSERT_FALSE(image.isNull());
    const QPoint windowInImage(c.params.size - c.params.xOffset, c.params.size - c.params.yOffset);
    const QRect imageRect = image.rect();
    int covered = 0;
    for (const QRect& rect : c.shape) {
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            for (int x = rect.left(); x <= rect.right(); ++x) {
                const QPoint at = QPoint(x, y) + windowInImage;
                if (imageRect.contains(at)) {
                    ++covered;
                    ASSERT_EQ(AlphaAt(image, at.x(), at.y()), 0) << "window pixel " << x << "," << y;
                }
            }
        }
    }
    EXPECT_GT(covered, 0);
    int shadowed = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            shadowed += AlphaAt(image, x, y) > 0;
        }
    }
    EXPECT_GT(shadowed, 0) << "the shadow must show somewhere";
}

const std::vector<UnderWindowCase> kUnderWindowCases = {
    {"defaults", kDefaults, QRegion(0, 0, 40, 30), kWindow},
    {"wide", kWide, QRegion(0, 0, 40, 30), kWindow},
    {"largest_size_offsets_apart", Params(20, 5, -20, 20), QRegion(0, 0, 40, 30), kWindow},
    {"negative_size_offsets_apart", Params(-5, 5, 20, -20), QRegion(0, 0, 100, 80), kLargeWindow},
    {"ellipse", Params(8, 5, 3, 3), QRegion(0, 0, 40, 30, QRegion::Ellipse), kWindow},
    {"notched", kMessageBox, QRegion(0, 0, 40, 30).subtracted(QRegion(20, 0, 20, 10)), kWindow},
    {"hole", Params(4, 5, 2, 2), QRegion(0, 0, 40, 30).subtracted(QRegion(10, 10, 20, 10)), kWindow},
};

INSTANTIATE_TEST_SUITE_P(Shapes, ShadowUnderWindowTest, ::testing::ValuesIn(kUnderWindowCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MakeShadowTest, NegativeSizeThatSwallowsTheWindowGivesNoImage) {
    const ShadowParams params = Params(-20, 5, 0, 0);
    EXPECT_TRUE(MakeShadow(QRegion(0, 0, 30, 30), QSize(30, 30), params).isNull());
    EXPECT_TRUE(MakeShadow(QRegion(0, 0, 40, 60), QSize(40, 60), params).isNull());
    EXPECT_EQ(MakeShadow(QRegion(0, 0, 41, 60), QSize(41, 60), params).size(), QSize(1, 20));
    EXPECT_TRUE(MakeShadow(QRegion(), QSize(0, 0), params).isNull());
}

TEST(MakeShadowTest, EmptyShapeGivesATransparentImage) {
    const QImage image = MakeShadow(QRegion(), QSize(20, 10), kWide);
    ASSERT_EQ(image.size(), QSize(36, 26));
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            ASSERT_EQ(RawPixel(image, x, y), 0u);
        }
    }
}

// Every size, sharpness and offset the window allows, on windows down to one pixel: the image has the
// expected size and holds valid premultiplied pixels no darker than the darkness. Under the sanitizer
// build this also shows that no edge case reads or writes outside the image.
TEST(MakeShadowTest, AllParameterCombinationsGiveValidImages) {
    const std::vector<QSize> windows = {{1, 1}, {2, 50}, {40, 30}, {41, 45}};
    for (const QSize& window : windows) {
        for (int size : {-20, -13, -1, 0, 1, 4, 5, 6, 20}) {
            for (int sharpness : {0, 1, 5, 20}) {
                for (int offset : {-20, 0, 20}) {
                    ShadowParams params = Params(size, sharpness, offset, -offset);
                    params.color = 0x9E9D9D;
                    const QImage image = MakeShadow(QRegion(QRect(QPoint(0, 0), window)), window, params);
                    const QSize expected = window + QSize(2 * size, 2 * size);
                    if (expected.width() <= 0 || expected.height() <= 0) {
                        EXPECT_TRUE(image.isNull());
                        continue;
                    }
                    ASSERT_EQ(image.size(), expected);
                    for (int y = 0; y < image.height(); ++y) {
                        for (int x = 0; x < image.width(); ++x) {
                            const QRgb pixel = RawPixel(image, x, y);
                            const int alpha = qAlpha(pixel);
                            ASSERT_LE(alpha, params.darkness);
                            ASSERT_LE(qRed(pixel), alpha);
                            ASSERT_LE(qGreen(pixel), alpha);
                            ASSERT_LE(qBlue(pixel), alpha);
                        }
                    }
                }
            }
        }
    }
}

}  // namespace
