// Colours that survive compression: a picture's ICC profile is honoured before it is stripped, grey
// pictures stay grey, and transparency turned into JPEG shows white.

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <Magick++.h>
#include <lcms2.h>

#include "engine/ImageCompressor.h"
#include "engine/MagickSetup.h"
#include "support/TempDir.h"
#include "support/TestImages.h"

namespace fs = std::filesystem;

namespace {

using Rgb = std::array<int, 3>;

// An Adobe RGB (1998) profile: wider green and red than sRGB, a plain 2.2 tone curve.
cmsHPROFILE AdobeRgb() {
    // The white point (0.3127, 0.3290) is D65. One gamma curve is shared by all three channels and
    // freed once the profile is built.
    const cmsCIExyY white = {0.3127, 0.3290, 1.0};
    const cmsCIExyYTRIPLE primaries = {{0.64, 0.33, 1.0}, {0.21, 0.71, 1.0}, {0.15, 0.06, 1.0}};
    cmsToneCurve* gamma = cmsBuildGamma(nullptr, 563.0 / 256.0);
    cmsToneCurve* curves[3] = {gamma, gamma, gamma};
    cmsHPROFILE profile = cmsCreateRGBProfile(&white, &primaries, curves);
    cmsFreeToneCurve(gamma);
    return profile;
}

// Saves in two passes. The first call, with a null buffer, only reports the size needed, and the
// second fills a buffer of that size. The caller still closes the profile.
std::string Bytes(cmsHPROFILE profile) {
    cmsUInt32Number size = 0;
    cmsSaveProfileToMem(profile, nullptr, &size);
    std::string bytes(size, '\0');
    cmsSaveProfileToMem(profile, bytes.data(), &size);
    return bytes;
}

// What an Adobe RGB colour is in sRGB, by Little CMS directly.
Rgb AdobeToSrgb(const Rgb& adobe) {
    cmsHPROFILE from = AdobeRgb();
    cmsHPROFILE to = cmsCreate_sRGBProfile();
    // Converts a single 8-bit pixel with the perceptual intent. The transform and both profiles
    // are released before returning.
    cmsHTRANSFORM transform = cmsCreateTransform(from, TYPE_RGB_8, to, TYPE_RGB_8, INTENT_PERCEPTUAL, 0);
    const unsigned char in[3] = {static_cast<unsigned char>(adobe[0]), static_cast<unsigned char>(adobe[1]),
                                 static_cast<unsigned char>(adobe[2])};
    unsigned char out[3] = {};
    cmsDoTransform(transform, in, out, 1);
    cmsDeleteTransform(transform);
    cmsCloseProfile(from);
    cmsCloseProfile(to);
    return {out[0], out[1], out[2]};
}

// Decodes the whole file, then exports one pixel as 8-bit RGB, dropping any alpha.
Rgb PixelAt(const fs::path& path, size_t x, size_t y) {
    Magick::Image image(path.string());
    unsigned char rgb[3] = {};
    image.write(x, y, 1, 1, "RGB", Magick::CharPixel, rgb);
    return {rgb[0], rgb[1], rgb[2]};
}

bool Near(const Rgb& a, const Rgb& b, int tolerance) {
    for (size_t i = 0; i < 3; ++i) {
        // Each channel must be within the tolerance on its own; a close sum does not count.
        if (std::abs(a[i] - b[i]) > tolerance) {
            return false;
        }
    }
    return true;
}

class FaithfulColoursTest : public ::testing::Test {
  protected:
    void SetUp() override {
        EnsureMagickInitialized();
        fs::create_directories(dir_ / "out");
    }

    // Output goes to dir_/out and temporaries to dir_ itself. A failed job is only a non-fatal
    // failure, and its outputPath is still returned for the caller's checks.
    fs::path Compress(const fs::path& source, ImageFormat imageType = ImageFormat::Original) {
        ImageJob job;
        job.sourcePath = source.string();
        job.outputDir = (dir_ / "out").string();
        job.tempDir = dir_.path().string();
        job.imageType = imageType;
        const ImageJobResult result = CompressImageJob(job);
        EXPECT_TRUE(result.written) << result.error << " " << result.detail;
        return result.outputPath;
    }

    TempDir dir_;
};

TEST_F(FaithfulColoursTest, AnAdobeRgbPictureShowsTheSameColoursAfterItsProfileIsStripped) {
    const Rgb adobe = {60, 180, 90};
    const Rgb expected = AdobeToSrgb(adobe);
    // Guards the fixture: if both spaces gave nearly the same value, a pass would not show that
    // the profile was applied.
    ASSERT_FALSE(Near(adobe, expected, 10)) << "the fixture's colour must look different in sRGB";
    cmsHPROFILE profile = AdobeRgb();
    const std::string icc = Bytes(profile);
    cmsCloseProfile(profile);
    // JPEG, PNG and BMP each carry the same Adobe RGB profile, so each compressor path must
    // convert to sRGB before it drops the profile.
    for (const std::string extension : {"jpg", "png", "bmp"}) {
        SCOPED_TRACE(extension);
        const fs::path source = dir_ / ("adobe." + extension);
        Magick::Image image(Magick::Geometry(64, 32),
                            Magick::Color(adobe[0] * 257, adobe[1] * 257, adobe[2] * 257));
        if (extension != "bmp") {
            image.profile("ICC", Magick::Blob(icc.data(), icc.size()));
        } else {
            image.iccColorProfile(Magick::Blob(icc.data(), icc.size()));
        }
        // Quality 100 keeps the JPEG source close to the chosen colour, so the tolerance of 3
        // measures the conversion rather than loss in the source.
        image.quality(100);
        image.write(source.string());
        const fs::path result = Compress(source);
        EXPECT_TRUE(Near(PixelAt(result, 10, 10), expected, 3));
        // The profile must be gone, so the pixel values alone have to carry the sRGB colours.
        EXPECT_EQ(Magick::Image(result.string()).iccColorProfile().length(), 0u);
    }
}

TEST_F(FaithfulColoursTest, GreyPicturesStayGrey) {
    // A grey profile with a plain 1.8 tone curve, as older scanners wrote.
    cmsToneCurve* curve = cmsBuildGamma(nullptr, 1.8);
    cmsHPROFILE grey = cmsCreateGrayProfile(cmsD50_xyY(), curve);
    cmsFreeToneCurve(curve);
    const std::string icc = Bytes(grey);
    cmsCloseProfile(grey);
    struct Case {
        const char* name;
        bool withProfile;
        ImageFormat imageType;
    };
    // The cases cover grey PNG and JPEG with and without the 1.8 grey profile, each kept in its
    // own format, plus a grey PNG turned into JPEG. Each result must still read back as grayscale.
    const std::vector<Case> cases = {{"g.png", false, ImageFormat::Original},
                                     {"g.jpg", false, ImageFormat::Original},
                                     {"p.png", true, ImageFormat::Original},
                                     {"p.jpg", true, ImageFormat::Original},
                                     {"c.png", false, ImageFormat::Jpg}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path source = dir_ / c.name;
        MakePhoto(source, 120, 80);
        Magick::Image image(source.string());
        // The picture made by MakePhoto is set to grayscale and written back over the same path
        // before compression.
        image.type(Magick::GrayscaleType);
        if (c.withProfile) {
            image.iccColorProfile(Magick::Blob(icc.data(), icc.size()));
        }
        image.write(source.string());
        Magick::Image result(Compress(source, c.imageType).string());
        EXPECT_EQ(result.type(), Magick::GrayscaleType);
    }
}

TEST_F(FaithfulColoursTest, TransparencyTurnedIntoJpegIsWhite) {
    const fs::path source = dir_ / "half.png";
    // Builds a 40 x 20 transparent canvas whose left 20 x 20 square is opaque red. The rectangle
    // is inclusive, covering 0..19 on both axes.
    Magick::Image image(Magick::Geometry(40, 20), Magick::Color("transparent"));
    image.fillColor(Magick::Color("red"));
    image.draw(Magick::DrawableRectangle(0, 0, 19, 19));
    image.write(source.string());
    const fs::path result = Compress(source, ImageFormat::Jpg);
    // (5, 10) lies in the red square and (35, 10) in the transparent half, which must come out
    // white once the JPEG drops alpha.
    EXPECT_TRUE(Near(PixelAt(result, 5, 10), {255, 0, 0}, 8));
    EXPECT_TRUE(Near(PixelAt(result, 35, 10), {255, 255, 255}, 3));
}

}  // namespace
