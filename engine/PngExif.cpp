/*
 * Reads a PNG's orientation in two steps. PngExifBlock walks the chunk list after the signature
 * and returns the eXIf chunk's data as a view into the caller's buffer, so that view lives only as
 * long as the buffer does. ExifOrientation then reads this data as TIFF and scans the 12-byte
 * entries of the first directory for the orientation tag. Every read is checked against the
 * block's size, so a cut-off or inconsistent file gives nullopt rather than reading past its end.
 */
#include "engine/PngExif.h"

#include <cstdint>

namespace {

constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1A\n";
constexpr uint16_t kOrientationTag = 0x0112;
constexpr uint16_t kShortType = 3;

// The caller must leave four bytes at `at`; PngExifBlock's loop condition, at + 8 <= size, ensures
// this.
uint32_t BigEndian32(std::string_view bytes, size_t at) {
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) {
        value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
    }
    return value;
}

// Reads the TIFF block's numbers in its own byte order.
struct TiffReader {
    std::string_view bytes;
    bool littleEndian;

    // Reads `size` bytes (up to 4) as one number in the block's byte order. The bounds test is
    // written as size > size() - at so that at + size cannot overflow. For example, the bytes 2A
    // 00 read as 42 in "II" order and as 0x2A00 in "MM" order.
    std::optional<uint32_t> Read(size_t at, size_t size) const {
        if (at > bytes.size() || size > bytes.size() - at) {
            return std::nullopt;
        }
        uint32_t value = 0;
        for (size_t i = 0; i < size; ++i) {
            const size_t index = littleEndian ? at + size - 1 - i : at + i;
            value = value << 8 | static_cast<uint8_t>(bytes[index]);
        }
        return value;
    }
};

}  // namespace

std::optional<std::string_view> PngExifBlock(std::string_view png) {
    if (!png.starts_with(kPngSignature)) {
        return std::nullopt;
    }
    // Each chunk: length (4), type (4), data, CRC (4).
    for (size_t at = kPngSignature.size(); at + 8 <= png.size();) {
        const uint32_t length = BigEndian32(png, at);
        const std::string_view type = png.substr(at + 4, 4);
        // The length is checked only against the bytes after the length and type fields. The next
        // loop test, at + 8 <= size, ends the walk when a chunk's data or CRC runs past the end.
        if (length > png.size() - at - 8) {
            return std::nullopt;
        }
        if (type == "eXIf") {
            return png.substr(at + 8, length);
        }
        // The search stops at the first image-data or end chunk, so an eXIf chunk placed after the
        // pixel data is not found.
        if (type == "IDAT" || type == "IEND") {
            return std::nullopt;
        }
        // Next chunk: 4 bytes of length, 4 of type, 4 of CRC, plus the data.
        at += 12 + static_cast<size_t>(length);
    }
    return std::nullopt;
}

std::optional<int> ExifOrientation(std::string_view exif) {
    // The explicit length of 6 is needed because the literal holds NUL bytes, which a plain
    // literal would stop at.
    if (exif.starts_with(std::string_view("Exif\0\0", 6))) {
        exif.remove_prefix(6);
    }
    // Only "II" (little-endian) or "MM" (big-endian) is accepted; the two bytes after the order
    // mark are not checked.
    TiffReader tiff{exif, exif.starts_with("II")};
    if (!tiff.littleEndian && !exif.starts_with("MM")) {
        return std::nullopt;
    }
    // Bytes 4..7 give the offset of the first directory, and its first 2 bytes give the entry
    // count.
    const std::optional<uint32_t> directory = tiff.Read(4, 4);
    const std::optional<uint32_t> entries = directory ? tiff.Read(*directory, 2) : std::nullopt;
    if (!entries) {
        return std::nullopt;
    }
    for (uint32_t entry = 0; entry < *entries; ++entry) {
        // Each entry holds a tag (2 bytes), a type (2), a count (4) and a value (4); a SHORT value
        // sits in the first 2 bytes of the value field, hence at + 8.
        const size_t at = *directory + 2 + static_cast<size_t>(entry) * 12;
        const std::optional<uint32_t> tag = tiff.Read(at, 2);
        if (!tag) {
            return std::nullopt;
        }
        if (*tag != kOrientationTag) {
            continue;
        }
        const std::optional<uint32_t> type = tiff.Read(at + 2, 2);
        const std::optional<uint32_t> value = tiff.Read(at + 8, 2);
        // A missing type compares unequal to kShortType, so it is rejected too. The first
        // orientation entry decides; any later one is never read.
        if (type != kShortType || !value || *value < 1 || *value > 8) {
            return std::nullopt;
        }
        return static_cast<int>(*value);
    }
    return std::nullopt;
}
