// One image job at a time through CompressImageJob, on pictures made for the test, checked by reading
// the results back with the image library.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <list>
#include <stop_token>
#include <string>
#include <vector>

#include <Magick++.h>

#include "engine/ImageCompressor.h"
#include "engine/ImageFailure.h"
#include "engine/MagickSetup.h"
#include "support/TempDir.h"
#include "support/TestImages.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> FileNames(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    // Sorted, so comparisons do not depend on the order in which the directory lists its entries.
    std::sort(names.begin(), names.end());
    return names;
}

class ImageCompressorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        EnsureMagickInitialized();
        fs::create_directories(input());
        fs::create_directories(output());
        fs::create_directories(temp());
    }

    fs::path input() const { return dir_ / "in"; }
    fs::path output() const { return dir_ / "out"; }
    fs::path temp() const { return dir_ / "temp"; }

    ImageJob JobFor(const std::string& name) const {
        ImageJob job;
        job.sourcePath = (input() / name).string();
        job.outputDir = output().string();
        job.tempDir = temp().string();
        // A marker the result must carry back, as the first test checks.
        job.taskId = 7;
        return job;
    }

    TempDir dir_;
};

TEST_F(ImageCompressorTest, PngDeepLevelShrinksAndReducesColours) {
    MakePhoto(input() / "photo.png", 1000, 800);
    ImageJob job = JobFor("photo.png");
    job.compressType = CompressLevel::Deep;
    // With ratioIndex 2, the 1000 x 800 photo comes out 800 x 640, so this index scales each side
    // to 80%.
    job.ratioIndex = 2;

    const ImageJobResult result = CompressImageJob(job);

    ASSERT_TRUE(result.written) << result.error;
    EXPECT_EQ(result.taskId, 7);
    EXPECT_EQ(result.outputPath, (output() / "photo.png").string());
    Magick::Image written(result.outputPath);
    EXPECT_EQ(written.magick(), "PNG");
    EXPECT_EQ(written.columns(), 800u);
    EXPECT_EQ(written.rows(), 640u);
    EXPECT_LE(written.totalColors(), 220u);
    EXPECT_GT(written.totalColors(), 100u);
}

TEST_F(ImageCompressorTest, ImageTypeOneWritesJpegAtGeneralQuality) {
    MakePhoto(input() / "photo.png", 400, 300);
    ImageJob job = JobFor("photo.png");
    // A PNG source asked to become JPG gets the .jpg extension and is written at quality 80, the
    // same quality the General level gives in the next test.
    job.imageType = ImageFormat::Jpg;

    const ImageJobResult result = CompressImageJob(job);

    ASSERT_TRUE(result.written) << result.error;
    EXPECT_EQ(result.outputPath, (output() / "photo.jpg").string());
    Magick::Image written(result.outputPath);
    EXPECT_EQ(written.magick(), "JPEG");
    EXPECT_EQ(written.quality(), 80u);
    EXPECT_EQ(written.columns(), 400u);
}

TEST_F(ImageCompressorTest, JpegQualityFollowsTheLevel) {
    MakePhoto(input() / "photo.jpg", 320, 240);
    for (const auto& [level, quality] : std::vector<std::pair<CompressLevel, size_t>>{
             {CompressLevel::General, 80}, {CompressLevel::Deep, 65}, {CompressLevel::Limit, 55}}) {
        // Earlier results keep their names, so each run writes a new file and each quality read is
        // of that run's own output.
        ImageJob job = JobFor("photo.jpg");
        job.compressType = level;
        const ImageJobResult result = CompressImageJob(job);
        ASSERT_TRUE(result.written) << result.error;
        EXPECT_EQ(Magick::Image(result.outputPath).quality(), quality) << "level " << NameOf(level).word;
    }
}

TEST_F(ImageCompressorTest, GifDropIndexThreeKeepsTwoOfThreeFramesEachResizedFromItsOwnSize) {
    // The fixture's frames are larger than its canvas, which a GIF optimiser lays out anew; this test is
    // about the frames the method keeps, so it runs without one.
    const ScopedEnv noOptimiser("PATH", temp().string());
    MakeAnimatedGif(input() / "anim.gif", 30);
    ImageJob job = JobFor("anim.gif");
    // Index 3 drops frames 0, 3, 6 and so on up to 27, so 20 of the 30 frames stay. ratioIndex 5
    // halves each kept frame.
    job.frameDropOn = 1;
    job.frameDropIndex = 3;
    job.ratioIndex = 5;

    const ImageJobResult result = CompressImageJob(job);

    ASSERT_TRUE(result.written) << result.error;
    std::list<Magick::Image> frames;
    Magick::readImages(&frames, result.outputPath);
    std::vector<size_t> keptSources;
    size_t totalDelay = 0;
    for (const Magick::Image& frame : frames) {
        // Each source frame i is (60 + 4i) x (40 + 2i) and carries the delay i + 1; half the size now.
        const size_t source = frame.rows() - 20;
        keptSources.push_back(source);
        EXPECT_EQ(frame.columns(), 30 + 2 * source) << "frame from source " << source;
        totalDelay += frame.animationDelay();
    }
    std::vector<size_t> expected;
    for (size_t i = 0; i < 30; ++i) {
        if (i % 3 != 0) {
            expected.push_back(i);
        }
    }
    EXPECT_EQ(keptSources, expected);
    // The animation lasts as long as before: 1 + 2 + ... + 30 hundredths. Source frame 1 also shows for
    // the dropped frame 0 ahead of it, frame 2 for the dropped frame 3 after it.
    EXPECT_EQ(totalDelay, 465u);
    ASSERT_GE(frames.size(), 2u);
    EXPECT_EQ(frames.front().animationDelay(), 1u + 2u);
    EXPECT_EQ(std::next(frames.begin())->animationDelay(), 3u + 4u);
}

// Dropping from a single-frame GIF must still leave that frame, and its width stays the source
// frame's 60.
TEST_F(ImageCompressorTest, ASingleFrameGifKeepsItsFrameWhenDropping) {
    MakeAnimatedGif(input() / "still.gif", 1);
    ImageJob job = JobFor("still.gif");
    job.frameDropOn = 1;
    job.frameDropIndex = 4;

    const ImageJobResult result = CompressImageJob(job);

    ASSERT_TRUE(result.written) << result.error;
    EXPECT_EQ(Magick::Image(result.outputPath).columns(), 60u);
}

// Every method turns the pixels by the source's EXIF orientation before the metadata goes. The source
// is 40 x 20 with a red left half; turned upright each of these is 20 x 40 and has red at its top or
// its bottom. The library picks the decoder by content, so JPEG bytes under .png and .bmp names reach
// the PNG and BMP methods; a real PNG carries its orientation in an eXIf chunk.
TEST_F(ImageCompressorTest, OutputsAreTurnedByTheirExifOrientation) {
    struct Row {
        const char* name;
        uint16_t orientation;
        bool png;
        bool redOnTop;
    };
    // Orientations 6 and 8 both turn the 40 x 20 source into 20 x 40, but in opposite directions,
    // so the red half ends on top for 6 and at the bottom for 8. png = true writes a real PNG with
    // an eXIf chunk.
    for (const Row& row : std::vector<Row>{{"portrait.jpg", 6, false, true},
                                           {"portrait.png", 8, false, false},
                                           {"portrait.bmp", 6, false, true},
                                           {"portrait2.jpg", 8, false, false},
                                           {"portrait2.png", 6, true, true}}) {
        MakePictureWithOrientation(input() / row.name, row.orientation, row.png);
        const ImageJobResult result = CompressImageJob(JobFor(row.name));
        ASSERT_TRUE(result.written) << row.name << ": " << result.error;
        Magick::Image written(result.outputPath);
        EXPECT_EQ(written.columns(), 20u) << row.name;
        EXPECT_EQ(written.rows(), 40u) << row.name;
        // Read back with a palette, single pixels come out wrong; as true colour they are right.
        written.type(MagickCore::TrueColorType);
        // (10, 5) and (10, 35) lie well inside the top and bottom halves of the 20 x 40 result.
        const Magick::ColorRGB top = written.pixelColor(10, 5);
        const Magick::ColorRGB bottom = written.pixelColor(10, 35);
        const Magick::ColorRGB red = row.redOnTop ? top : bottom;
        const Magick::ColorRGB blue = row.redOnTop ? bottom : top;
        EXPECT_GT(red.red(), 0.7) << row.name;
        EXPECT_LT(red.blue(), 0.3) << row.name;
        EXPECT_GT(blue.blue(), 0.7) << row.name;
        EXPECT_LT(blue.red(), 0.3) << row.name;
        // Nothing is left that would make a viewer turn it once more.
        EXPECT_TRUE(written.orientation() == MagickCore::UndefinedOrientation ||
                    written.orientation() == MagickCore::TopLeftOrientation)
            << row.name;
    }
}

TEST_F(ImageCompressorTest, GifDropIndexOutsideRangeKeepsEveryFrame) {
    MakeAnimatedGif(input() / "anim.gif", 6);
    ImageJob job = JobFor("anim.gif");
    job.frameDropOn = 1;
    // With 6 frames, index 7 is out of range, and the job keeps every frame rather than failing.
    job.frameDropIndex = 7;

    const ImageJobResult result = CompressImageJob(job);

    ASSERT_TRUE(result.written) << result.error;
    std::list<Magick::Image> frames;
    Magick::readImages(&frames, result.outputPath);
    EXPECT_EQ(frames.size(), 6u);
}

TEST_F(ImageCompressorTest, CustomSizeFitsTheBoxOrFallsBackToTheRatio) {
    MakePhoto(input() / "photo.jpg", 1000, 800);
    struct Row {
        int32_t boxWidth, boxHeight;
        size_t width, height;
    };
    // ratioIndex 2 alone gives 800 x 640. A 300 x 300 box fits the 5:4 photo as 300 x 240. A box
    // with a zero side is ignored and the ratio applies.
    for (const Row& row : std::vector<Row>{{300, 300, 300, 240}, {0, 300, 800, 640}, {300, 0, 800, 640}}) {
        ImageJob job = JobFor("photo.jpg");
        job.ratioIndex = 2;
        job.customSizeOn = 1;
        job.boxWidth = row.boxWidth;
        job.boxHeight = row.boxHeight;
        const ImageJobResult result = CompressImageJob(job);
        ASSERT_TRUE(result.written) << result.error;
        Magick::Image written(result.outputPath);
        EXPECT_EQ(written.columns(), row.width) << row.boxWidth << "x" << row.boxHeight;
        EXPECT_EQ(written.rows(), row.height) << row.boxWidth << "x" << row.boxHeight;
    }
}

TEST_F(ImageCompressorTest, BmpRunTwiceGetsANumberedNameAndLeavesNoTemporaryFile) {
    MakePhoto(input() / "scan.bmp", 300, 200);
    const ImageJob job = JobFor("scan.bmp");

    const ImageJobResult first = CompressImageJob(job);
    // The same job run twice: the first result takes scan.bmp, so the second must find another
    // free name, and it comes out as scan(2).bmp.
    const ImageJobResult second = CompressImageJob(job);

    ASSERT_TRUE(first.written) << first.error;
    ASSERT_TRUE(second.written) << second.error;
    EXPECT_EQ(first.outputPath, (output() / "scan.bmp").string());
    EXPECT_EQ(second.outputPath, (output() / "scan(2).bmp").string());
    Magick::Image written(second.outputPath);
    EXPECT_EQ(written.magick(), "BMP");
    EXPECT_LE(written.totalColors(), 256u);
    // temp() is the job's tempDir, so an empty folder shows that nothing the job put there
    // remains.
    EXPECT_TRUE(fs::is_empty(temp()));
}

// The result is written under a hidden partial name and renamed once complete; a partial file of
// another run in the same folder is left alone.
TEST_F(ImageCompressorTest, AResultIsPublishedUnderItsNameOnlyWhenComplete) {
    MakePhoto(input() / "photo.png", 200, 100);
    // A file already sits under the partial name this job would use. The job must still publish
    // photo.png, leave that file untouched, and leave no partial file of its own.
    std::ofstream(output() / ".photo.partial.png") << "another run is writing this";

    const ImageJobResult result = CompressImageJob(JobFor("photo.png"));

    ASSERT_TRUE(result.written) << result.error;
    EXPECT_EQ(result.outputPath, (output() / "photo.png").string());
    EXPECT_EQ(FileNames(output()), (std::vector<std::string>{".photo.partial.png", "photo.png"}));
    EXPECT_EQ(Magick::Image(result.outputPath).magick(), "PNG");
}

TEST_F(ImageCompressorTest, UpperCaseExtensionsAreCompressedAndKeptAsWritten) {
    MakePhoto(input() / "photo.png", 200, 100);
    // Renamed to mixed case after it is made, so recognising the extension must ignore case while
    // the output keeps the spelling PHOTO.Png.
    fs::rename(input() / "photo.png", input() / "PHOTO.Png");
    MakeAnimatedGif(input() / "ANIM.GIF", 3);

    const ImageJobResult png = CompressImageJob(JobFor("PHOTO.Png"));
    const ImageJobResult gif = CompressImageJob(JobFor("ANIM.GIF"));

    ASSERT_TRUE(png.written) << png.error;
    ASSERT_TRUE(gif.written) << gif.error;
    EXPECT_EQ(png.outputPath, (output() / "PHOTO.Png").string());
    EXPECT_EQ(gif.outputPath, (output() / "ANIM.GIF").string());
    EXPECT_EQ(Magick::Image(png.outputPath).magick(), "PNG");
}

// A failure says what is wrong in plain words; the library's own text (with its source files and line
// numbers) is only the detail.
TEST_F(ImageCompressorTest, BrokenInputFailsInPlainWordsAndLeavesNothingBehind) {
    // Each fixture breaks the input in its own way: half a file, text under an image extension, an
    // oversized BMP, an empty file, a TIFF, a name that does not exist, and a folder named like a
    // PNG.
    MakePhoto(input() / "truncated.png", 600, 400);
    TruncateToHalf(input() / "truncated.png");
    std::ofstream(input() / "notes.png") << "this is not a picture\n";
    WriteOversizedBmp(input() / "huge.bmp");
    MakeAnimatedGif(input() / "cut.gif", 10);
    TruncateToHalf(input() / "cut.gif");
    MakePhoto(input() / "cut.jpg", 600, 400);
    TruncateToHalf(input() / "cut.jpg");
    std::ofstream(input() / "empty.jpg");
    MakePhoto(input() / "photo.tiff", 50, 50);
    fs::create_directories(input() / "folder.png");

    struct Row {
        const char* name;
        std::string error;
    };
    const std::vector<Row> rows = {
        {"truncated.png", PlainImageFailure(ImageFailure::Damaged)},
        {"notes.png", PlainImageFailure(ImageFailure::NotAPicture)},
        {"huge.bmp", PlainImageFailure(ImageFailure::TooLarge)},
        {"cut.gif", PlainImageFailure(ImageFailure::Damaged)},
        {"cut.jpg", PlainImageFailure(ImageFailure::Damaged)},
        {"empty.jpg", PlainImageFailure(ImageFailure::Damaged)},
        {"photo.tiff", "not a JPG, PNG, BMP, GIF, WebP, AVIF or HEIC file"},
        {"missing.png", PlainImageFailure(ImageFailure::Missing)},
        {"folder.png", PlainImageFailure(ImageFailure::Other)},
    };
    for (const Row& row : rows) {
        const ImageJobResult result = CompressImageJob(JobFor(row.name));
        EXPECT_FALSE(result.written) << row.name;
        EXPECT_EQ(result.error, row.error) << row.name << ": " << result.detail;
        EXPECT_FALSE(result.detail.empty()) << row.name;
        EXPECT_TRUE(result.outputPath.empty()) << row.name;
    }
    // After every failure, neither the output nor the temp folder holds anything, not even a
    // partial file.
    EXPECT_EQ(FileNames(output()), std::vector<std::string>{});
    EXPECT_TRUE(fs::is_empty(temp()));
}

TEST_F(ImageCompressorTest, OutputFolderProblemsAreSaidPlainly) {
    MakePhoto(input() / "photo.png", 100, 100);
    ImageJob job = JobFor("photo.png");
    // A missing output folder gets the same plain text as a missing source. Its detail contains
    // the "cannot create" wording that a failed Claim gives for a missing folder.
    job.outputDir = (dir_ / "no-such-folder").string();

    const ImageJobResult result = CompressImageJob(job);

    EXPECT_FALSE(result.written);
    EXPECT_EQ(result.error, PlainImageFailure(ImageFailure::Missing));
    EXPECT_NE(result.detail.find("cannot create"), std::string::npos) << result.detail;
}

TEST_F(ImageCompressorTest, AJobAskedToStopGivesUpAndWritesNothing) {
    MakePhoto(input() / "photo.png", 300, 200);
    MakeAnimatedGif(input() / "anim.gif", 4);
    std::stop_source stop;
    // The stop is requested before either job starts, so both the PNG and the GIF path must see
    // the token, fail as Stopped, and leave the output folder empty.
    stop.request_stop();
    for (const char* name : {"photo.png", "anim.gif"}) {
        ImageJob job = JobFor(name);
        job.stop = stop.get_token();

        const ImageJobResult result = CompressImageJob(job);

        EXPECT_FALSE(result.written) << name;
        EXPECT_EQ(result.error, PlainImageFailure(ImageFailure::Stopped)) << name << ": " << result.detail;
    }
    EXPECT_TRUE(fs::is_empty(output()));
}

}  // namespace
