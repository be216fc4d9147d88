#include "support/TestImages.h"

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include <Magick++.h>

#include "engine/MagickSetup.h"

namespace {

template <typename T>
void PutLittleEndian(std::vector<char>& out, T value) {
    for (size_t i = 0; i < sizeof(T); ++i) {
        out.push_back(static_cast<char>((static_cast<uint64_t>(value) >> (8 * i)) & 0xFF));
    }
}

// An APP1 segment holding an EXIF block with one entry: the orientation (tag 0x0112, one SHORT).
std::string ExifOrientationSegment(uint16_t orientation) {
    std::vector<char> exif{'E', 'x', 'i', 'f', 0, 0, 'I', 'I', 42, 0};
    PutLittleEndian<uint32_t>(exif, 8);  // the first directory follows the 8-byte header
    PutLittleEndian<uint16_t>(exif, 1);
    PutLittleEndian<uint16_t>(exif, 0x0112);
    PutLittleEndian<uint16_t>(exif, 3);
    PutLittleEndian<uint32_t>(exif, 1);
    PutLittleEndian<uint16_t>(exif, orientation);
    PutLittleEndian<uint16_t>(exif, 0);
    PutLittleEndian<uint32_t>(exif, 0);  // no further directory
    const size_t length = exif.size() + 2;
    std::string segment{'\xFF', '\xE1', static_cast<char>(length >> 8), static_cast<char>(length & 0xFF)};
    return segment + std::string(exif.begin(), exif.end());
}

}  // namespace

void MakePhoto(const std::filesystem::path& path, size_t width, size_t height) {
    EnsureMagickInitialized();
    Magick::Image image(Magick::Geometry(width, height), Magick::Color("black"));
    image.type(MagickCore::TrueColorType);
    image.modifyImage();
    using MagickCore::Quantum;  // QuantumRange names it unqualified
    Magick::Pixels view(image);
    Magick::PixelPacket* pixels = view.get(0, 0, width, height);
    for (size_t y = 0; y < height; ++y) {
        for (size_t x = 0; x < width; ++x) {
            Magick::PixelPacket& p = pixels[y * width + x];
            p.red = static_cast<Quantum>(x * QuantumRange / width);
            p.green = static_cast<Quantum>(y * QuantumRange / height);
            p.blue = static_cast<Quantum>((x + y) * QuantumRange / (width + height));
        }
    }
    view.sync();
    image.write(path.string());
}

void MakeAnimatedGif(const std::filesystem::path& path, size_t frames) {
    EnsureMagickInitialized();
    std::vector<Magick::Image> images;
    for (size_t i = 0; i < frames; ++i) {
        const size_t width = 60 + 4 * i;
        const size_t height = 40 + 2 * i;
        Magick::ColorRGB colour(static_cast<double>(i) / frames, 1.0 - static_cast<double>(i) / frames, 0.5);
        Magick::Image frame(Magick::Geometry(width, height), colour);
        frame.page(Magick::Geometry(width, height, 0, 0));
        frame.animationDelay(i + 1);
        frame.gifDisposeMethod(MagickCore::BackgroundDispose);
        images.push_back(frame);
    }
    Magick::writeImages(images.begin(), images.end(), path.string(), true);
}

void MakeJpegWithOrientation(const std::filesystem::path& path, uint16_t orientation) {
    EnsureMagickInitialized();
    Magick::Image image(Magick::Geometry(40, 20), Magick::Color("blue"));
    image.fillColor(Magick::Color("red"));
    image.draw(Magick::DrawableRectangle(0, 0, 19, 19));
    image.magick("JPEG");
    Magick::Blob blob;
    image.write(&blob);
    const std::string jpeg(static_cast<const char*>(blob.data()), blob.length());
    // The segment goes right after the start-of-image marker, where readers look for it.
    const std::string marked = jpeg.substr(0, 2) + ExifOrientationSegment(orientation) + jpeg.substr(2);
    std::ofstream(path, std::ios::binary).write(marked.data(), static_cast<std::streamsize>(marked.size()));
}

void WriteOversizedBmp(const std::filesystem::path& path) {
    const uint32_t width = 20000;
    const uint32_t height = 1;
    const uint32_t rowBytes = (width * 3 + 3) / 4 * 4;
    const uint32_t pixelBytes = rowBytes * height;
    std::vector<char> bytes{'B', 'M'};
    PutLittleEndian<uint32_t>(bytes, 14 + 40 + pixelBytes);
    PutLittleEndian<uint32_t>(bytes, 0);
    PutLittleEndian<uint32_t>(bytes, 14 + 40);
    PutLittleEndian<uint32_t>(bytes, 40);
    PutLittleEndian<int32_t>(bytes, static_cast<int32_t>(width));
    PutLittleEndian<int32_t>(bytes, static_cast<int32_t>(height));
    PutLittleEndian<uint16_t>(bytes, 1);
    PutLittleEndian<uint16_t>(bytes, 24);
    PutLittleEndian<uint32_t>(bytes, 0);
    PutLittleEndian<uint32_t>(bytes, pixelBytes);
    PutLittleEndian<int32_t>(bytes, 2835);
    PutLittleEndian<int32_t>(bytes, 2835);
    PutLittleEndian<uint32_t>(bytes, 0);
    PutLittleEndian<uint32_t>(bytes, 0);
    bytes.resize(bytes.size() + pixelBytes, '\x40');
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void TruncateToHalf(const std::filesystem::path& path) {
    std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
}
