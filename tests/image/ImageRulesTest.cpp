// The pure rules of image compression: target box, frame dropping, output naming, the custom-size
// texts and content detection.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/GifFrameDrop.h"
#include "engine/ImageBoxText.h"
#include "engine/ImageContent.h"
#include "engine/ImageOutputPlan.h"
#include "engine/ImageTargetBox.h"
#include "engine/PngExif.h"
#include "support/TestImages.h"

namespace {

// One fitting case: the custom-size switch and box, the ratio index, the picture's sides and the
// box expected back.
struct BoxCase {
    const char* name;
    int32_t customSizeOn, boxWidth, boxHeight, ratioIndex;
    int64_t width, height;
    int64_t expectedWidth, expectedHeight;
};

class TargetBoxTest : public ::testing::TestWithParam<BoxCase> {};

// Only the four fields the box rule reads are set; the rest of the ImageJob keeps its defaults.
TEST_P(TargetBoxTest, GivesTheBoxThePictureIsFittedInto) {
    const BoxCase& c = GetParam();
    ImageJob job;
    job.customSizeOn = c.customSizeOn;
    job.boxWidth = c.boxWidth;
    job.boxHeight = c.boxHeight;
    job.ratioIndex = c.ratioIndex;
    const ImageBox box = TargetBoxFor(job, c.width, c.height);
    EXPECT_EQ(box.width, c.expectedWidth);
    EXPECT_EQ(box.height, c.expectedHeight);
}

// Ratio indexes 0, 6 and -1 keep the picture's own size. A custom box is used only when the custom
// switch is on and both of its sides are nonzero; otherwise the ratio rule applies, so 1000x800
// with ratio 2 becomes 800x1422 either way. The last case expects sides beyond 2147483647, so the
// box must be worked out in 64 bits.
INSTANTIATE_TEST_SUITE_P(
    Rules, TargetBoxTest,
    ::testing::Values(BoxCase{"RatioTwoOfLandscape", 0, 0, 0, 2, 1000, 800, 800, 1422},
                      BoxCase{"RatioOneRoundsUp", 0, 0, 0, 1, 999, 500, 900, 1600},
                      BoxCase{"RatioFiveHalvesRoundingUp", 0, 0, 0, 5, 7, 3, 4, 7},
                      BoxCase{"RatioZeroKeeps", 0, 0, 0, 0, 640, 480, 640, 480},
                      BoxCase{"RatioSixKeeps", 0, 0, 0, 6, 640, 480, 640, 480},
                      BoxCase{"NegativeRatioKeeps", 0, 0, 0, -1, 640, 480, 640, 480},
                      BoxCase{"CustomBoxWins", 1, 300, 300, 2, 1000, 800, 300, 300},
                      BoxCase{"CustomWidthZeroFallsBack", 1, 0, 300, 2, 1000, 800, 800, 1422},
                      BoxCase{"CustomHeightZeroFallsBack", 1, 300, 0, 0, 1000, 800, 1000, 800},
                      BoxCase{"CustomOffIgnoresBox", 0, 300, 300, 0, 1000, 800, 1000, 800},
                      BoxCase{"LargeSidesDoNotOverflow", 0, 0, 0, 1, 3000000000LL, 1, 2700000000LL,
                              4800000000LL}),
    [](const auto& info) { return std::string(info.param.name); });

// Reading the rows, index k drops each frame whose position is a multiple of 6 - k. That step runs
// from 6 at index 0 down to 2 at index 4, which keeps every other frame, so frame 0 is always
// dropped while dropping is on.
TEST(GifFrameDropTest, KeepsTheFramesOfEachDropIndex) {
    struct Row {
        bool on;
        int32_t index;
        std::vector<size_t> kept;  // of frames 0..11
    };
    const std::vector<Row> rows = {
        {true, 0, {1, 2, 3, 4, 5, 7, 8, 9, 10, 11}},
        {true, 1, {1, 2, 3, 4, 6, 7, 8, 9, 11}},
        {true, 2, {1, 2, 3, 5, 6, 7, 9, 10, 11}},
        {true, 3, {1, 2, 4, 5, 7, 8, 10, 11}},
        {true, 4, {1, 3, 5, 7, 9, 11}},
        // Outside 0..4 every frame stays rather than none.
        {true, 5, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {true, -1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {false, 4, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
    };
    for (const Row& row : rows) {
        std::vector<size_t> kept;
        // The rule is checked frame by frame over twelve frames, so each row lists the positions
        // that survive.
        for (size_t i = 0; i < 12; ++i) {
            if (KeepsGifFrame(row.on, row.index, i)) {
                kept.push_back(i);
            }
        }
        EXPECT_EQ(kept, row.kept) << "on " << row.on << " index " << row.index;
    }
}

TEST(GifFrameDropTest, KeptFramesShowForTheDroppedOnesAfterThem) {
    struct Row {
        const char* name;
        bool on;
        int32_t index;
        std::vector<size_t> delays;
        std::vector<std::pair<size_t, size_t>> kept;  // source index, delay
    };
    // A dropped frame's delay goes to the kept frame before it, and dropped frames at the start go
    // to the first kept frame. With delays 1 to 6 and index 3, frames 0 and 3 are dropped, so
    // frame 1 shows 2+1 = 3 and frame 2 shows 3+4 = 7. A lone frame stays even though frame 0
    // would be dropped, and with dropping off every delay is kept, zero included.
    const std::vector<Row> rows = {
        {"every third of six", true, 3, {1, 2, 3, 4, 5, 6}, {{1, 3}, {2, 7}, {4, 5}, {5, 6}}},
        {"every second, ends dropped", true, 4, {5, 5, 5, 5, 5}, {{1, 15}, {3, 10}}},
        {"off keeps the delays", false, 4, {7, 0, 3}, {{0, 7}, {1, 0}, {2, 3}}},
        {"a single frame stays", true, 4, {9}, {{0, 9}}},
        {"no frames", true, 4, {}, {}},
    };
    for (const Row& row : rows) {
        std::vector<std::pair<size_t, size_t>> kept;
        for (const KeptGifFrame& frame : KeepGifFrames(row.on, row.index, row.delays)) {
            kept.emplace_back(frame.index, frame.delay);
        }
        EXPECT_EQ(kept, row.kept) << row.name;
    }
    // 30 frames of 5 hundredths dropped to 20 still last 1.5 s.
    const std::vector<KeptGifFrame> twenty = KeepGifFrames(true, 3, std::vector<size_t>(30, 5));
    size_t total = 0;
    for (const KeptGifFrame& frame : twenty) {
        total += frame.delay;
    }
    // Index 3 drops 10 of the 30 frames (0, 3, ..., 27), and the total delay stays at 30 x 5.
    EXPECT_EQ(twenty.size(), 20u);
    EXPECT_EQ(total, 150u);
}

TEST(PngExifTest, ReadsTheOrientationOfAnExifBlock) {
    using namespace std::string_literals;
    struct Row {
        const char* name;
        std::string block;
        std::optional<int> orientation;
    };
    // The helper builds a block carrying the given orientation; its second argument picks
    // big-endian order.
    const std::string little = ExifOrientationBlock(6);
    // Rows: the block may start with the six-byte JPEG prefix. A block cut to 16 bytes, one whose
    // two byte-order bytes are replaced, an empty block and one carrying 9 all read as no
    // orientation.
    const std::vector<Row> rows = {
        {"little-endian", little, 6},
        {"big-endian", ExifOrientationBlock(8, true), 8},
        {"with the JPEG prefix", "Exif\0\0"s + little, 6},
        {"out of range", ExifOrientationBlock(9), std::nullopt},
        {"cut off", little.substr(0, 16), std::nullopt},
        {"no byte order", "XX" + little.substr(2), std::nullopt},
        {"empty", "", std::nullopt},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(ExifOrientation(row.block), row.orientation) << row.name;
    }
}

TEST(ImageOutputPlanTest, ChoosesMethodAndExtension) {
    struct Row {
        const char* source;
        ImageFormat imageType;
        ImageMethod method;
        const char* baseName;
        const char* extension;
    };
    // The method follows the extension in any letter case. The extension stays as written when the
    // type is Original or the source already matches the target, and becomes the lowercase target
    // otherwise: PHOTO.JPG to Jpg keeps "JPG", while anim.GIF to Jpg gives "jpg". An unknown or
    // missing extension is Unsupported unless the file is being converted.
    const std::vector<Row> rows = {
        {"/in/photo.png", ImageFormat::Original, ImageMethod::Png, "photo", "png"},
        {"/in/photo.png", ImageFormat::Jpg, ImageMethod::Jpeg, "photo", "jpg"},
        {"/in/photo.jpg", ImageFormat::Original, ImageMethod::Jpeg, "photo", "jpg"},
        {"/in/scan.bmp", ImageFormat::Original, ImageMethod::Bmp, "scan", "bmp"},
        {"/in/anim.gif", ImageFormat::Original, ImageMethod::Gif, "anim", "gif"},
        // Any letter case picks the method; the extension is kept as written.
        {"/in/PHOTO.JPG", ImageFormat::Original, ImageMethod::Jpeg, "PHOTO", "JPG"},
        {"/in/photo.Png", ImageFormat::Original, ImageMethod::Png, "photo", "Png"},
        {"/in/anim.GIF", ImageFormat::Original, ImageMethod::Gif, "anim", "GIF"},
        {"/in/PHOTO.JPG", ImageFormat::Jpg, ImageMethod::Jpeg, "PHOTO", "JPG"},
        {"/in/anim.GIF", ImageFormat::Jpg, ImageMethod::Jpeg, "anim", "jpg"},
        // Only the last dot of the file name counts, never a dot in a folder name.
        {"/in/a.b/holiday.2024.png", ImageFormat::Original, ImageMethod::Png, "holiday.2024", "png"},
        {"/in/a.b/noext", ImageFormat::Original, ImageMethod::Unsupported, "noext", ""},
        {"/in/a.b/noext", ImageFormat::Jpg, ImageMethod::Jpeg, "noext", "jpg"},
        // ".jpeg" and ".jpe" are JPEG pictures and keep their extension.
        {"/in/photo.jpeg", ImageFormat::Original, ImageMethod::Jpeg, "photo", "jpeg"},
        {"/in/photo.JPE", ImageFormat::Jpg, ImageMethod::Jpeg, "photo", "JPE"},
        // Newer photo formats keep theirs; both HEIF spellings are HEIC pictures.
        {"/in/photo.webp", ImageFormat::Original, ImageMethod::Webp, "photo", "webp"},
        {"/in/photo.AVIF", ImageFormat::Original, ImageMethod::Avif, "photo", "AVIF"},
        {"/in/IMG_0001.HEIC", ImageFormat::Original, ImageMethod::Heic, "IMG_0001", "HEIC"},
        {"/in/photo.heif", ImageFormat::Original, ImageMethod::Heic, "photo", "heif"},
        {"/in/IMG_0001.HEIC", ImageFormat::Jpg, ImageMethod::Jpeg, "IMG_0001", "jpg"},
        {"/in/photo.tiff", ImageFormat::Original, ImageMethod::Unsupported, "photo", "tiff"},
        // Converting to WebP or AVIF works like converting to JPEG.
        {"/in/photo.png", ImageFormat::Webp, ImageMethod::Webp, "photo", "webp"},
        {"/in/anim.gif", ImageFormat::Avif, ImageMethod::Avif, "anim", "avif"},
        {"/in/photo.WEBP", ImageFormat::Webp, ImageMethod::Webp, "photo", "WEBP"},
        {"/in/photo.avif", ImageFormat::Avif, ImageMethod::Avif, "photo", "avif"},
        {"/in/photo.avif", ImageFormat::Webp, ImageMethod::Webp, "photo", "webp"},
        {"/in/IMG_0001.heic", ImageFormat::Avif, ImageMethod::Avif, "IMG_0001", "avif"},
        {"/in/a.b/noext", ImageFormat::Webp, ImageMethod::Webp, "noext", "webp"},
    };
    for (const Row& row : rows) {
        const ImageOutputPlan plan = PlanImageOutput(row.source, row.imageType);
        // NameOf(...).word only labels a failing row.
        EXPECT_EQ(plan.method, row.method) << row.source << " type " << NameOf(row.imageType).word;
        EXPECT_EQ(plan.baseName, row.baseName) << row.source;
        EXPECT_EQ(plan.extension, row.extension) << row.source << " type " << NameOf(row.imageType).word;
    }
}

TEST(ImageBoxTextTest, PromptsForTheFirstBadField) {
    struct Row {
        const char* width;
        const char* height;
        std::optional<std::string_view> prompt;
    };
    // Width is checked before height. A field that is empty or only spaces gets one prompt, and
    // anything but ASCII digits after trimming (a sign, an inner space, a letter, full-width
    // digits) gets the other. Surrounding whitespace and zero sizes pass with no prompt.
    const std::vector<Row> rows = {
        {"", "480", "请输入图片的宽度!"},
        {"   ", "480", "请输入图片的宽度!"},
        {"64O", "480", "图片宽度必须为数字!"},
        {"-640", "480", "图片宽度必须为数字!"},
        {"6 40", "480", "图片宽度必须为数字!"},
        {"640", "", "请输入图片的高度!"},
        {"640", "4x0", "图片高度必须为数字!"},
        {"640", "４８０", "图片高度必须为数字!"},  // full-width digits are not 0-9
        {"", "abc", "请输入图片的宽度!"},          // width is tested first
        {" 640 ", "\t480\n", std::nullopt},
        {"0", "0", std::nullopt},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(ImageBoxPrompt(row.width, row.height), row.prompt)
            << "'" << row.width << "' x '" << row.height << "'";
    }
}

TEST(ImageBoxTextTest, ValueReadsLeadingDigits) {
    struct Row {
        const char* text;
        int32_t value;
    };
    // The value skips surrounding space and reads leading digits up to the first other character:
    // "64O" gives 64, "-5" and "abc" give 0, and a number past the int32 range stops at
    // 2147483647.
    const std::vector<Row> rows = {
        {" 640 ", 640}, {"64O", 64}, {"", 0}, {"abc", 0}, {"-5", 0}, {"99999999999", 2147483647},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(ImageBoxValue(row.text), row.value) << "'" << row.text << "'";
    }
}

TEST(ImageContentTest, TellsTheFormatsByTheirFirstBytes) {
    using namespace std::string_view_literals;
    struct Row {
        std::string_view bytes;
        ImageContent content;
    };
    // The content is told from the first bytes alone, never from the file name. A known container
    // kind carrying some other content, cut-off headers, plain text and empty input all come out
    // Unknown.
    const std::vector<Row> rows = {
        {"\xFF\xD8\xFF\xE0rest"sv, ImageContent::Jpeg},
        {"\x89PNG\r\n\x1A\nrest"sv, ImageContent::Png},
        {"GIF89a..."sv, ImageContent::Gif},
        {"GIF87a..."sv, ImageContent::Gif},
        {"BM\x36\x00"sv, ImageContent::Bmp},
        {"RIFF\x24\x00\x00\x00WEBPVP8 "sv, ImageContent::Webp},
        {"\x00\x00\x00\x18"
         "ftypheic\x00\x00\x00\x00"sv,
         ImageContent::Heif},
        {"\x00\x00\x00\x1C"
         "ftypavif\x00\x00\x00\x00"sv,
         ImageContent::Heif},
        {"\x00\x00\x00\x18"
         "ftypmif1"sv,
         ImageContent::Heif},
        // A video in the same kind of file, and a sound in the same kind of envelope, are no pictures.
        {"\x00\x00\x00\x18"
         "ftypisom\x00\x00\x02\x00"sv,
         ImageContent::Unknown},
        {"RIFF\x24\x00\x00\x00WAVEfmt "sv, ImageContent::Unknown},
        {"RIFF\x24\x00"sv, ImageContent::Unknown},
        {"\x89PNG"sv, ImageContent::Unknown},
        {"hello world"sv, ImageContent::Unknown},
        {"<svg xmlns="sv, ImageContent::Unknown},
        {""sv, ImageContent::Unknown},
    };
    for (const Row& row : rows) {
        // The row's bytes are printed so a failure shows which row it was.
        EXPECT_EQ(DetectImageContent(row.bytes), row.content) << row.bytes;
    }
}

}  // namespace
