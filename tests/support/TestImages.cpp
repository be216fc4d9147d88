/*
 * Builds the input pictures for the image tests. ImageMagick draws the gradient photo, the
 * animated GIF and the small two-colour picture. EXIF orientation is added by hand: an orientation
 * block in TIFF layout is spliced into the encoded JPEG or PNG bytes. The too-wide BMP is written
 * byte by byte, and a helper cuts files short. The image library is initialised before each use.
 */
#include "support/TestImages.h"

#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <Magick++.h>

#include "engine/MagickSetup.h"

namespace {

// Writes the lowest byte first. Widening to 64 bits keeps each shift defined, and a negative
// signed value still yields its two's-complement bytes.
template <typename T>
void PutLittleEndian(std::vector<char>& out, T value) {
    for (size_t i = 0; i < sizeof(T); ++i) {
        out.push_back(static_cast<char>((static_cast<uint64_t>(value) >> (8 * i)) & 0xFF));
    }
}

template <typename T>
void PutBigEndian(std::vector<char>& out, T value) {
    // Counts i from sizeof(T) - 1 down to 0, so 0x12 written as uint32_t becomes 00 00 00 12.
    for (size_t i = sizeof(T); i-- > 0;) {
        out.push_back(static_cast<char>((static_cast<uint64_t>(value) >> (8 * i)) & 0xFF));
    }
}

// Bit-at-a-time reflected CRC-32 with the standard polynomial, starting from all ones and
// complemented at the end. PNG chunks carry this checksum.
uint32_t Crc32(std::string_view bytes) {
    uint32_t crc = 0xFFFFFFFF;
    for (const char byte : bytes) {
        crc ^= static_cast<uint8_t>(byte);
        for (int bit = 0; bit < 8; ++bit) {
            crc = crc & 1 ? (crc >> 1) ^ 0xEDB88320 : crc >> 1;
        }
    }
    return ~crc;
}

// A JPEG gets the block in an APP1 segment right after its start-of-image marker.
std::string WithJpegExif(const std::string& jpeg, const std::string& block) {
    // The APP1 payload starts with the six-byte identifier "Exif" plus two NUL bytes.
    const std::string exif = std::string("Exif\0\0", 6) + block;
    // The JPEG length field counts itself but not the marker: the 26-byte orientation block gives
    // 6 + 26 + 2 = 34, written high byte first as 0x00 0x22.
    const size_t length = exif.size() + 2;
    const std::string segment{'\xFF', '\xE1', static_cast<char>(length >> 8),
                              static_cast<char>(length & 0xFF)};
    // The first two bytes are the start-of-image marker, so the new segment goes straight after
    // it.
    return jpeg.substr(0, 2) + segment + exif + jpeg.substr(2);
}

// A PNG gets the block in an eXIf chunk right after its header chunk (8 + 25 bytes into the file).
std::string WithPngExif(const std::string& png, const std::string& block) {
    std::vector<char> chunk;
    // The PNG length counts only the chunk data, not the type or CRC.
    PutBigEndian<uint32_t>(chunk, static_cast<uint32_t>(block.size()));
    const std::string typed = "eXIf" + block;
    chunk.insert(chunk.end(), typed.begin(), typed.end());
    // The CRC covers the type and the data together, which is why both are kept in one string.
    PutBigEndian<uint32_t>(chunk, Crc32(typed));
    // 33 is the 8-byte signature plus the IHDR chunk's 4 length, 4 type, 13 data and 4 CRC bytes.
    return png.substr(0, 33) + std::string(chunk.begin(), chunk.end()) + png.substr(33);
}

}  // namespace

void MakePhoto(const std::filesystem::path& path, size_t width, size_t height) {
    EnsureMagickInitialized();
    Magick::Image image(Magick::Geometry(width, height), Magick::Color("black"));
    image.type(MagickCore::TrueColorType);
    // Gives the image its own pixel storage before the pixels are written directly.
    image.modifyImage();
    using MagickCore::Quantum;  // QuantumRange names it unqualified
    Magick::Pixels view(image);
    Magick::PixelPacket* pixels = view.get(0, 0, width, height);
    for (size_t y = 0; y < height; ++y) {
        for (size_t x = 0; x < width; ++x) {
            // Red rises with x, green with y and blue with x + y, each from 0 to just under the
            // full quantum range; at width 100, x = 50 gives half the range.
            Magick::PixelPacket& p = pixels[y * width + x];
            p.red = static_cast<Quantum>(x * QuantumRange / width);
            p.green = static_cast<Quantum>(y * QuantumRange / height);
            p.blue = static_cast<Quantum>((x + y) * QuantumRange / (width + height));
        }
    }
    // Writes the edited pixels back into the image; the file is encoded in the format its
    // extension names.
    view.sync();
    image.write(path.string());
}

void MakeAnimatedGif(const std::filesystem::path& path, size_t frames) {
    EnsureMagickInitialized();
    std::vector<Magick::Image> images;
    for (size_t i = 0; i < frames; ++i) {
        const size_t width = 60 + 4 * i;
        const size_t height = 40 + 2 * i;
        // Each frame gets a different colour: red rises and green falls with i / frames.
        Magick::ColorRGB colour(static_cast<double>(i) / frames, 1.0 - static_cast<double>(i) / frames, 0.5);
        Magick::Image frame(Magick::Geometry(width, height), colour);
        // Sets each frame's page to its own size at the origin.
        frame.page(Magick::Geometry(width, height, 0, 0));
        frame.animationDelay(i + 1);
        frame.gifDisposeMethod(MagickCore::BackgroundDispose);
        images.push_back(frame);
    }
    // The final true writes all frames into the one file as an animation.
    Magick::writeImages(images.begin(), images.end(), path.string(), true);
}

std::string ExifOrientationBlock(uint16_t orientation, bool bigEndian) {
    std::vector<char> block;
    const auto put16 = [&](uint16_t value) {
        bigEndian ? PutBigEndian(block, value) : PutLittleEndian(block, value);
    };
    const auto put32 = [&](uint32_t value) {
        bigEndian ? PutBigEndian(block, value) : PutLittleEndian(block, value);
    };
    // "II" marks little-endian and "MM" big-endian, and every field after it follows that order.
    block.push_back(bigEndian ? 'M' : 'I');
    block.push_back(bigEndian ? 'M' : 'I');
    // 42 is the TIFF magic number that follows the byte-order mark.
    put16(42);
    put32(8);  // the first directory follows the 8-byte header
    // One entry: tag 0x0112, Orientation.
    put16(1);
    put16(0x0112);
    put16(3);  // one SHORT
    put32(1);
    // A value this small is stored inside the 4-byte value field, left-aligned, so a zero SHORT
    // fills the rest.
    put16(orientation);
    put16(0);
    put32(0);  // no further directory
    // 8 header bytes + 2 count bytes + 12 entry bytes + 4 link bytes = 26 bytes.
    return std::string(block.begin(), block.end());
}

void MakePictureWithOrientation(const std::filesystem::path& path, uint16_t orientation, bool png) {
    EnsureMagickInitialized();
    Magick::Image image(Magick::Geometry(40, 20), Magick::Color("blue"));
    image.fillColor(Magick::Color("red"));
    // Rectangle corners are inclusive, so 0..19 colours a 20 x 20 square, the left half of the 40
    // x 20 picture.
    image.draw(Magick::DrawableRectangle(0, 0, 19, 19));
    image.magick(png ? "PNG" : "JPEG");
    Magick::Blob blob;
    // Encoded in memory so the EXIF block can be spliced into the bytes before they reach the
    // file.
    image.write(&blob);
    const std::string plain(static_cast<const char*>(blob.data()), blob.length());
    const std::string block = ExifOrientationBlock(orientation);
    const std::string marked = png ? WithPngExif(plain, block) : WithJpegExif(plain, block);
    std::ofstream(path, std::ios::binary).write(marked.data(), static_cast<std::streamsize>(marked.size()));
}

void WriteOversizedBmp(const std::filesystem::path& path) {
    const uint32_t width = 20000;
    const uint32_t height = 1;
    // Rows are padded to a multiple of 4 bytes; 20000 * 3 = 60000 needs no padding.
    const uint32_t rowBytes = (width * 3 + 3) / 4 * 4;
    const uint32_t pixelBytes = rowBytes * height;
    std::vector<char> bytes{'B', 'M'};
    // The file size is the 14-byte file header, the 40-byte info header and the pixel bytes.
    PutLittleEndian<uint32_t>(bytes, 14 + 40 + pixelBytes);
    PutLittleEndian<uint32_t>(bytes, 0);
    // Offset of the pixel data, directly after both headers.
    PutLittleEndian<uint32_t>(bytes, 14 + 40);
    PutLittleEndian<uint32_t>(bytes, 40);
    PutLittleEndian<int32_t>(bytes, static_cast<int32_t>(width));
    // A positive height makes the rows bottom-up; one row suffices for the oversize check.
    PutLittleEndian<int32_t>(bytes, static_cast<int32_t>(height));
    PutLittleEndian<uint16_t>(bytes, 1);
    PutLittleEndian<uint16_t>(bytes, 24);
    // No compression, followed by the pixel data size.
    PutLittleEndian<uint32_t>(bytes, 0);
    PutLittleEndian<uint32_t>(bytes, pixelBytes);
    // Horizontal and vertical resolution, then zero colours used and zero important colours.
    PutLittleEndian<int32_t>(bytes, 2835);
    PutLittleEndian<int32_t>(bytes, 2835);
    PutLittleEndian<uint32_t>(bytes, 0);
    PutLittleEndian<uint32_t>(bytes, 0);
    bytes.resize(bytes.size() + pixelBytes, '\x40');
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void TruncateToHalf(const std::filesystem::path& path) {
    // Integer division, so an odd size rounds down.
    std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
}
