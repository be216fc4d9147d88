#include "engine/ImageMethods.h"

#include <algorithm>
#include <cerrno>
#include <list>
#include <optional>
#include <stdexcept>
#include <stop_token>
#include <string_view>
#include <vector>

#include <Magick++.h>

#include "engine/ColourProfiles.h"
#include "engine/GifFrameDrop.h"
#include "engine/ImageFailure.h"
#include "engine/ImageLevels.h"
#include "engine/ImageTargetBox.h"
#include "engine/MagickPixels.h"
#include "engine/PalettePng.h"
#include "engine/PaletteQuantizer.h"
#include "engine/PngExif.h"
#include "platform/Log.h"

namespace {

// A GIF stores a frame's delay in 16 bits.
constexpr size_t kMaxGifDelay = 65535;

Magick::Blob ToBlob(const std::string& bytes) {
    return Magick::Blob(bytes.data(), bytes.size());
}

std::string FromBlob(const Magick::Blob& blob) {
    return std::string(static_cast<const char*>(blob.data()), blob.length());
}

// Runs a read and lets most of the library's warnings pass (a profile it dislikes, say), but not a
// corrupt-image warning: a cut-off file would otherwise give a result with a grey or missing part.
template <typename Read>
void ReadRejectingCorruption(Read read) {
    try {
        read();
    } catch (const Magick::WarningCorruptImage&) {
        throw;
    } catch (const Magick::Warning&) {
    }
}

// A camera stores a picture as its sensor saw it and says in its EXIF orientation how to turn it. The
// methods strip that metadata, so the pixels are turned first, or a portrait photo would lie on its side.
// The library knows a JPEG's orientation; a PNG's is read from its eXIf chunk here.
void TurnUpright(Magick::Image& image, const std::string& bytes) {
    if (image.orientation() == MagickCore::UndefinedOrientation) {
        const std::optional<std::string_view> exif = PngExifBlock(bytes);
        if (const std::optional<int> pngOrientation = exif ? ExifOrientation(*exif) : std::nullopt) {
            image.orientation(static_cast<MagickCore::OrientationType>(*pngOrientation));
        }
    }
    const MagickCore::OrientationType orientation = image.orientation();
    if (orientation != MagickCore::UndefinedOrientation && orientation != MagickCore::TopLeftOrientation) {
        image.autoOrient();
    }
}

// The methods strip a picture's ICC profile, after which its numbers are shown as sRGB; a wide-gamut (say
// Adobe RGB) photo would look dull and a print-ready one wrong. So a picture with a profile is converted into
// sRGB first, a grey one into grey with sRGB's tone curve, which keeps it grey. A profile the colour engine
// cannot use leaves the numbers as they are.
void ConvertToStandardColours(Magick::Image& image) {
    if (image.iccColorProfile().length() == 0) {
        return;
    }
    const bool grey = image.colorSpace() == MagickCore::GRAYColorspace;
    const std::string& target = grey ? SgreyProfile() : SrgbProfile();
    if (target.empty()) {
        return;
    }
    try {
        image.profile("ICC", Magick::Blob(target.data(), target.size()));
    } catch (const Magick::Exception& e) {
        platform::LogWarning("colour profile not applied: %s\n", e.what());
    }
}

// Asked by the library as an operation goes on; false makes the operation give up.
MagickCore::MagickBooleanType KeepGoing(const char*, MagickCore::MagickOffsetType, MagickCore::MagickSizeType,
                                        void* stop) {
    return static_cast<const std::stop_token*>(stop)->stop_requested() ? MagickCore::MagickFalse
                                                                       : MagickCore::MagickTrue;
}

// Images read with these settings, and every image made from them, report their progress to KeepGoing.
void WatchForStop(MagickCore::ImageInfo* info, const std::stop_token& stop) {
    MagickCore::SetImageInfoProgressMonitor(info, KeepGoing, const_cast<std::stop_token*>(&stop));
}

void ThrowIfStopped(const std::stop_token& stop) {
    if (stop.stop_requested()) {
        throw ImageJobStopped();
    }
}

Magick::Image ReadOneImage(const std::string& bytes, const std::stop_token& stop) {
    Magick::Image image;
    WatchForStop(image.imageInfo(), stop);
    ReadRejectingCorruption([&] { image.read(ToBlob(bytes)); });
    if (!image.isValid() || image.columns() == 0 || image.rows() == 0) {
        throw ImageDamaged("the file holds no readable picture");
    }
    // From here on only errors stop the job, not warnings of the processing or the writer.
    ThrowIfStopped(stop);
    image.quiet(true);
    TurnUpright(image, bytes);
    ConvertToStandardColours(image);
    return image;
}

void ResizeToTarget(Magick::Image& image, const ImageJob& job) {
    const ImageBox box =
        TargetBoxFor(job, static_cast<int64_t>(image.columns()), static_cast<int64_t>(image.rows()));
    image.resize(Magick::Geometry(static_cast<size_t>(box.width), static_cast<size_t>(box.height)));
}

// At most the level's colours.
IndexedPicture ReduceColours(Magick::Image& image, CompressLevel level, const std::stop_token& stop) {
    ThrowIfStopped(stop);
    Result<IndexedPicture> reduced =
        QuantizePicture(ExportRgba(image), ColourCountForLevel(level).value_or(256), stop);
    if (!reduced) {
        if (reduced.error().code == ECANCELED) {
            throw ImageJobStopped();
        }
        throw std::runtime_error(reduced.error().message);
    }
    return std::move(*reduced);
}

std::string WriteAs(Magick::Image& image, const char* format, const std::stop_token& stop) {
    ThrowIfStopped(stop);
    image.magick(format);
    Magick::Blob blob;
    image.write(&blob);
    return FromBlob(blob);
}

}  // namespace

std::string CompressJpeg(const ImageJob& job, const std::string& source) {
    Magick::Image image = ReadOneImage(source, job.stop);
    image.strip();
    // JPEG has no transparency; what was see-through shows white, as on a page, not black.
    if (image.matte()) {
        image.backgroundColor(Magick::Color("white"));
        image.alphaChannel(MagickCore::RemoveAlphaChannel);
    }
    if (const std::optional<int> quality = JpegQualityForLevel(job.compressType)) {
        image.quality(static_cast<size_t>(*quality));
    }
    ResizeToTarget(image, job);
    return WriteAs(image, "JPEG", job.stop);
}

std::string CompressPhoto(const ImageJob& job, const std::string& source, const char* format) {
    Magick::Image image = ReadOneImage(source, job.stop);
    image.strip();
    if (const std::optional<int> quality = JpegQualityForLevel(job.compressType)) {
        image.quality(static_cast<size_t>(*quality));
    }
    ResizeToTarget(image, job);
    return WriteAs(image, format, job.stop);
}

std::string CompressPng(const ImageJob& job, const std::string& source) {
    Magick::Image image = ReadOneImage(source, job.stop);
    image.strip();
    ResizeToTarget(image, job);
    Result<std::string> png = EncodePalettePng(ReduceColours(image, job.compressType, job.stop));
    if (!png) {
        throw std::runtime_error(png.error().message);
    }
    return std::move(*png);
}

// Resized first and reduced once, so the level's colours are chosen from the pixels that are written.
std::string CompressBmp(const ImageJob& job, const std::string& source) {
    Magick::Image image = ReadOneImage(source, job.stop);
    image.strip();
    ResizeToTarget(image, job);
    Magick::Image reduced = ImageOfIndexed(ReduceColours(image, job.compressType, job.stop));
    return WriteAs(reduced, "BMP", job.stop);
}

std::string CompressGif(const ImageJob& job, const std::string& source) {
    std::list<Magick::Image> frames;
    Magick::ReadOptions options;
    WatchForStop(options.imageInfo(), job.stop);
    ReadRejectingCorruption([&] { Magick::readImages(&frames, ToBlob(source), options); });
    ThrowIfStopped(job.stop);
    if (frames.empty()) {
        throw ImageDamaged("the file holds no readable frame");
    }
    // Dropped frames are left out before the work on each frame; the kept ones come out the same, each
    // showing for as long as the dropped frames after it did as well.
    std::vector<size_t> delays;
    for (const Magick::Image& frame : frames) {
        delays.push_back(frame.animationDelay());
    }
    std::vector<Magick::Image> all(frames.begin(), frames.end());
    frames.clear();
    std::list<Magick::Image> kept;
    for (const KeptGifFrame& frame : KeepGifFrames(job.frameDropOn != 0, job.frameDropIndex, delays)) {
        kept.push_back(all[frame.index]);
        kept.back().animationDelay(std::min(frame.delay, kMaxGifDelay));
    }
    all.clear();  // the dropped frames are no longer needed
    const double fuzz = GifColourFuzzForLevel(job.compressType);
    for (Magick::Image& frame : kept) {
        frame.quiet(true);
        frame.strip();
        frame.colorFuzz(fuzz);
        ResizeToTarget(frame, job);
    }
    ThrowIfStopped(job.stop);
    Magick::optimizeTransparency(kept.begin(), kept.end());
    kept.front().magick("GIF");
    Magick::Blob blob;
    Magick::writeImages(kept.begin(), kept.end(), &blob, true);
    return FromBlob(blob);
}
