// Colour reduction: the palette quantiser and PNG writer on pixels made here, and the PNG and BMP
// methods' colour counts and sizes per level through CompressImageJob.

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <set>
#include <stop_token>
#include <string>
#include <vector>

#include <Magick++.h>

#include "engine/ImageCompressor.h"
#include "engine/MagickSetup.h"
#include "engine/PalettePng.h"
#include "engine/PaletteQuantizer.h"
#include "engine/PictureScore.h"
#include "support/TempDir.h"
#include "support/TestImages.h"

namespace fs = std::filesystem;

namespace {

// `colours` vertical stripes, each of its own opaque colour.
RgbaPicture Stripes(size_t colours, size_t width = 200, size_t height = 40) {
    RgbaPicture picture{width, height, {}};
    for (size_t y = 0; y < height; ++y) {
        for (size_t x = 0; x < width; ++x) {
            // The stripe index is x * colours / width, so 40 colours over 200 columns gives
            // stripes 5 pixels wide. For example, x = 12 is stripe 2, coloured (74, 182, 46) from
            // 2 times 37, 91 and 151 modulo 256. Because 37 is odd, stripes below 256 never share
            // a red value, so each stripe is a distinct colour.
            const size_t stripe = x * colours / width;
            picture.pixels.insert(picture.pixels.end(), {static_cast<uint8_t>(stripe * 37 % 256),
                                                         static_cast<uint8_t>(stripe * 91 % 256),
                                                         static_cast<uint8_t>(stripe * 151 % 256), 255});
        }
    }
    return picture;
}

// A smooth left-to-right grey ramp.
RgbaPicture GreyRamp(size_t width = 256, size_t height = 64) {
    RgbaPicture picture{width, height, {}};
    for (size_t y = 0; y < height; ++y) {
        for (size_t x = 0; x < width; ++x) {
            // Runs from 0 in the first column to 255 in the last. With the default 256 columns
            // every grey appears once per row, and with 128 columns the steps are 0, 2, 4 and so
            // on. The width must be at least 2.
            const auto grey = static_cast<uint8_t>(x * 255 / (width - 1));
            picture.pixels.insert(picture.pixels.end(), {grey, grey, grey, 255});
        }
    }
    return picture;
}

size_t DistinctColours(const RgbaPicture& picture) {
    std::set<uint32_t> colours;
    for (size_t i = 0; i < picture.pixels.size(); i += 4) {
        // R, G, B and A go into one key, so colours that differ only in alpha count separately.
        colours.insert(picture.pixels[i] << 24 | picture.pixels[i + 1] << 16 | picture.pixels[i + 2] << 8 |
                       picture.pixels[i + 3]);
    }
    return colours.size();
}

RgbaPicture Decode(const std::string& bytes) {
    // Decodes from memory and exports 8-bit RGBA for every pixel, so an encoded PNG can be
    // compared byte for byte with an expanded palette.
    Magick::Image image(Magick::Blob(bytes.data(), bytes.size()));
    RgbaPicture picture{image.columns(), image.rows(), {}};
    picture.pixels.resize(picture.width * picture.height * 4);
    image.write(0, 0, picture.width, picture.height, "RGBA", Magick::CharPixel, picture.pixels.data());
    return picture;
}

// The picture as an indexed one with a palette entry for each pixel's value (a grey picture).
IndexedPicture IndexedGreys(const RgbaPicture& picture) {
    // The palette is the 256 greys in order, so the red byte of each pixel serves directly as its
    // index. This is right only for pictures whose R, G and B are equal.
    IndexedPicture indexed{picture.width, picture.height, {}, {}, false};
    for (int grey = 0; grey < 256; ++grey) {
        const auto g = static_cast<uint8_t>(grey);
        indexed.palette.push_back({g, g, g, 255});
    }
    for (size_t i = 0; i < picture.pixels.size(); i += 4) {
        indexed.indices.push_back(picture.pixels[i]);
    }
    return indexed;
}

TEST(PaletteQuantizerTest, KeepsTheMappingThatLooksCloserEitherWay) {
    const RgbaPicture ramp = GreyRamp();
    RgbaPicture speckled = ramp;
    // Every third pixel's grey is flipped by XOR 0x40, which moves it 64 levels: 10 becomes 74 and
    // 200 becomes 136.
    for (size_t i = 0; i < speckled.pixels.size(); i += 4 * 3) {
        const auto g = static_cast<uint8_t>(speckled.pixels[i] ^ 0x40);
        speckled.pixels[i] = speckled.pixels[i + 1] = speckled.pixels[i + 2] = g;
    }
    const IndexedPicture exact = IndexedGreys(ramp);
    const IndexedPicture noisy = IndexedGreys(speckled);
    // True only when the third mapping looks closer to the original than the second. Swapping the
    // two gives false, and a mapping compared with itself is not closer.
    EXPECT_TRUE(DiffusionLooksCloser(ramp, noisy, exact));
    EXPECT_FALSE(DiffusionLooksCloser(ramp, exact, noisy));
    EXPECT_FALSE(DiffusionLooksCloser(ramp, exact, exact));
}

// colours is the expected palette size, also checked as the distinct colours after expansion.
// dithered is the flag the quantiser is expected to report.
struct QuantizeCase {
    const char* name;
    RgbaPicture picture;
    int maxColours;
    size_t colours;
    bool dithered;
};

TEST(PaletteQuantizerTest, KeepsFewColoursExactlyAndMapsFlatPicturesPlainly) {
    // Forty stripes fit in 256 entries unchanged. Cut to 8, the flat stripes must map to exactly 8
    // colours without dithering. The 256-grey ramp fills the palette exactly.
    const std::vector<QuantizeCase> cases = {
        {"forty stripes fit in 256", Stripes(40), 256, 40, false},
        {"forty stripes into 8 stay flat", Stripes(40), 8, 8, false},
        {"a grey ramp fits in 256", GreyRamp(), 256, 256, false},
    };
    for (const QuantizeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty stop token, so a stop can never be requested.
        const Result<IndexedPicture> reduced = QuantizePicture(c.picture, c.maxColours, {});
        ASSERT_TRUE(reduced) << reduced.error().message;
        EXPECT_EQ(reduced->palette.size(), c.colours);
        EXPECT_EQ(DistinctColours(ExpandIndexed(*reduced)), c.colours);
        EXPECT_EQ(reduced->dithered, c.dithered);
        // Pixels must match the source exactly only when it already had the expected number of
        // colours within the limit. The 40-into-8 case skips this check.
        if (c.colours <= static_cast<size_t>(c.maxColours) && DistinctColours(c.picture) == c.colours) {
            EXPECT_EQ(ExpandIndexed(*reduced).pixels, c.picture.pixels);
        }
    }
}

TEST(PaletteQuantizerTest, AStopRequestEndsTheWork) {
    std::stop_source stop;
    // The stop is requested before the call, so the quantiser must fail with ECANCELED instead of
    // returning a palette.
    stop.request_stop();
    const Result<IndexedPicture> reduced = QuantizePicture(GreyRamp(), 8, stop.get_token());
    ASSERT_FALSE(reduced);
    EXPECT_EQ(reduced.error().code, ECANCELED);
}

TEST(PictureScoreTest, IsOneForEqualPicturesAndLowerTheMoreTheyDiffer) {
    const RgbaPicture ramp = GreyRamp();
    RgbaPicture noisy = ramp;
    // A stride of 8 bytes touches the red byte of every other pixel. XOR 0x20 moves it 32 levels
    // and breaks the equal R, G and B.
    for (size_t i = 0; i < noisy.pixels.size(); i += 8) {
        noisy.pixels[i] ^= 0x20;
    }
    EXPECT_DOUBLE_EQ(StructuralSimilarity(ramp, ramp), 1.0);
    EXPECT_LT(StructuralSimilarity(ramp, noisy), 0.99);
    // Pictures of different sizes (256 and 128 columns) score exactly 0.
    EXPECT_EQ(StructuralSimilarity(ramp, GreyRamp(128)), 0.0);
}

// A palette of `count` colours, every one used, some partly transparent.
IndexedPicture PaletteOf(size_t count) {
    // The picture has 37 x 11 = 407 pixels. Since 13 shares no factor with any count tested here
    // and 407 is at least 256, p * 13 % count reaches every entry. Entries with i % 3 == 1 get
    // alpha i, for example entry 4 has alpha 4.
    IndexedPicture picture{37, 11, {}, {}, false};
    for (size_t i = 0; i < count; ++i) {
        picture.palette.push_back({static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i),
                                   static_cast<uint8_t>(i * 7), static_cast<uint8_t>(i % 3 == 1 ? i : 255)});
    }
    for (size_t p = 0; p < picture.width * picture.height; ++p) {
        picture.indices.push_back(static_cast<uint8_t>(p * 13 % count));
    }
    return picture;
}

TEST(PalettePngTest, WritesEveryPaletteSizeWithoutChangingAPixel) {
    EnsureMagickInitialized();
    // The expected depth is the smallest of 1, 2, 4 or 8 bits that holds every index: 2 entries
    // fit in 1 bit, 3 need 2, 5 need 4, and 17 need 8.
    const std::vector<std::pair<size_t, int>> sizesAndDepths = {{1, 1}, {2, 1},  {3, 2},  {4, 2},
                                                                {5, 4}, {16, 4}, {17, 8}, {256, 8}};
    for (const auto& [count, depth] : sizesAndDepths) {
        SCOPED_TRACE(count);
        const IndexedPicture picture = PaletteOf(count);
        const Result<std::string> png = EncodePalettePng(picture);
        ASSERT_TRUE(png) << png.error().message;
        ASSERT_GT(png->size(), 25u);
        // The 8-byte signature, the 4-byte chunk length, the 4-byte IHDR type, and the 4-byte
        // width and height put the bit depth at offset 24 and the colour type at 25.
        EXPECT_EQ(static_cast<int>((*png)[24]), depth);  // the header's bit depth
        EXPECT_EQ(static_cast<int>((*png)[25]), 3);      // palette colour type
        EXPECT_EQ(Decode(*png).pixels, ExpandIndexed(picture).pixels);
    }
    // An opaque grey palette is written as grey values.
    IndexedPicture grey = PaletteOf(17);
    // Every entry becomes opaque with equal R, G and B, so the writer can use colour type 0
    // (greyscale) with 8-bit samples instead of a palette.
    for (PaletteColour& colour : grey.palette) {
        colour = {colour[0], colour[0], colour[0], 255};
    }
    const Result<std::string> png = EncodePalettePng(grey);
    ASSERT_TRUE(png) << png.error().message;
    EXPECT_EQ(static_cast<int>((*png)[24]), 8);
    EXPECT_EQ(static_cast<int>((*png)[25]), 0);
    EXPECT_EQ(Decode(*png).pixels, ExpandIndexed(grey).pixels);
}

class ImageColoursTest : public ::testing::Test {
  protected:
    void SetUp() override {
        EnsureMagickInitialized();
        fs::create_directories(dir_ / "out");
    }

    // The result of compressing `source` at `level`.
    fs::path Compress(const fs::path& source, int level) {
        ImageJob job;
        job.sourcePath = source.string();
        job.outputDir = (dir_ / "out").string();
        job.tempDir = dir_.path().string();
        // Maps the test's integer level 0, 1 or 2 to a CompressLevel before running the job.
        job.compressType = ChoiceFromIni<CompressLevel>(level).value();
        const ImageJobResult result = CompressImageJob(job);
        EXPECT_TRUE(result.written) << result.error << " " << result.detail;
        return result.outputPath;
    }

    TempDir dir_;
};

TEST_F(ImageColoursTest, PngAndBmpHaveTheLevelsColoursWhereThePictureHasThatMany) {
    const std::vector<std::string> extensions = {"png", "bmp"};
    // A photo ends with exactly 256, 220 or 200 colours at levels 0, 1 and 2. The 40-stripe
    // picture has fewer than any of these, so it keeps all 40 at every level.
    const std::vector<std::pair<int, size_t>> levels = {{0, 256}, {1, 220}, {2, 200}};
    for (const std::string& extension : extensions) {
        const fs::path photo = dir_ / ("photo." + extension);
        const fs::path stripes = dir_ / ("stripes." + extension);
        MakePhoto(photo, 300, 200);
        const RgbaPicture few = Stripes(40);
        // The stripes are written straight from their RGBA bytes, in the format the extension
        // names.
        Magick::Image(few.width, few.height, "RGBA", Magick::CharPixel, few.pixels.data())
            .write(stripes.string());
        for (const auto& [level, colours] : levels) {
            SCOPED_TRACE(extension + " level " + std::to_string(level));
            EXPECT_EQ(Magick::Image(Compress(photo, level).string()).totalColors(), colours);
            EXPECT_EQ(Magick::Image(Compress(stripes, level).string()).totalColors(), 40u);
        }
    }
}

TEST_F(ImageColoursTest, EachBmpLevelIsSmallerThanTheOneBefore) {
    const fs::path photo = dir_ / "photo.bmp";
    MakePhoto(photo, 400, 300);
    // Each level is compared with the one before, starting from the source, so the sizes must fall
    // strictly from source to level 0, then 1, then 2.
    uintmax_t before = fs::file_size(photo);
    for (int level = 0; level <= 2; ++level) {
        SCOPED_TRACE(level);
        const uintmax_t size = fs::file_size(Compress(photo, level));
        EXPECT_LT(size, before);
        before = size;
    }
}

}  // namespace
