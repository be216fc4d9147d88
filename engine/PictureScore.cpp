/*
 * Scores how alike two pictures of equal size look. Each picture becomes one lightness value per
 * pixel, blended over mid-grey by its alpha. The grid is then cut into 8 x 8 blocks, narrower at
 * the right edge and shorter at the bottom edge. Each pair of blocks is scored with the
 * structural-similarity formula, using their means, variances and covariance. The result is the
 * plain mean over all blocks, so a clipped edge block weighs as much as a full one.
 */
#include "engine/PictureScore.h"

#include <algorithm>
#include <vector>

namespace {

// Side of a scoring block. For example, a 20 x 10 picture gives blocks at x 0, 8, 16 and y 0, 8:
// six blocks, 8, 8 or 4 wide and 8 or 2 high.
constexpr size_t kBlock = 8;
// The usual stabilising constants for 8-bit values: (0.01 * 255)^2 and (0.03 * 255)^2.
constexpr double kC1 = 6.5025;
constexpr double kC2 = 58.5225;

// Luma uses the 0.299/0.587/0.114 weights, mixed with 128 by alpha. Pure red at alpha 128 gives
// 76.245 * 0.502 + 128 * 0.498, about 102; at alpha 0 any colour gives 128.
std::vector<float> Lightness(const RgbaPicture& picture) {
    std::vector<float> lightness(picture.width * picture.height);
    for (size_t i = 0; i < lightness.size(); ++i) {
        const uint8_t* p = &picture.pixels[i * 4];
        const float luma = 0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2];
        const float alpha = p[3] / 255.0f;
        lightness[i] = luma * alpha + 128.0f * (1.0f - alpha);
    }
    return lightness;
}

double BlockSimilarity(const std::vector<float>& a, const std::vector<float>& b, size_t width, size_t x0,
                       size_t y0, size_t w, size_t h) {
    double sumA = 0, sumB = 0, sumAA = 0, sumBB = 0, sumAB = 0;
    for (size_t y = y0; y < y0 + h; ++y) {
        for (size_t x = x0; x < x0 + w; ++x) {
            const double va = a[y * width + x];
            const double vb = b[y * width + x];
            sumA += va;
            sumB += vb;
            sumAA += va * va;
            sumBB += vb * vb;
            sumAB += va * vb;
        }
    }
    const double n = static_cast<double>(w * h);
    const double meanA = sumA / n, meanB = sumB / n;
    // A variance worked out from running sums can come out slightly negative through rounding, so
    // it is clamped at zero. The covariance may be negative and is left as it is.
    const double varA = std::max(0.0, sumAA / n - meanA * meanA);
    const double varB = std::max(0.0, sumBB / n - meanB * meanB);
    const double cov = sumAB / n - meanA * meanB;
    // Two flat blocks of equal mean have zero variance and covariance, and the formula gives (2m²
    // + C1) * C2 over the same product, which is 1.
    return ((2 * meanA * meanB + kC1) * (2 * cov + kC2)) /
           ((meanA * meanA + meanB * meanB + kC1) * (varA + varB + kC2));
}

}  // namespace

double StructuralSimilarity(const RgbaPicture& a, const RgbaPicture& b) {
    // Mismatched or empty pictures score 0, which also keeps the final division from running with
    // zero blocks.
    if (a.width != b.width || a.height != b.height || a.width == 0 || a.height == 0) {
        return 0.0;
    }
    const std::vector<float> la = Lightness(a);
    const std::vector<float> lb = Lightness(b);
    double total = 0;
    size_t blocks = 0;
    for (size_t y = 0; y < a.height; y += kBlock) {
        for (size_t x = 0; x < a.width; x += kBlock) {
            const size_t w = std::min(kBlock, a.width - x);
            const size_t h = std::min(kBlock, a.height - y);
            total += BlockSimilarity(la, lb, a.width, x, y, w, h);
            ++blocks;
        }
    }
    return total / static_cast<double>(blocks);
}
