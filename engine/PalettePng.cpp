#include "engine/PalettePng.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <csetjmp>
#include <vector>

namespace {

// The adaptive row filters rarely beat "none" on palette pictures and cost several times its time at
// zlib's highest level, so they are tried only on pictures small enough for that to go unnoticed.
constexpr size_t kMaxPixelsForAdaptiveTry = 512 * 512;

void AppendToString(png_structp png, png_bytep data, png_size_t length) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

void NoFlush(png_structp) {}

int BitDepthFor(size_t colours) {
    if (colours <= 2) {
        return 1;
    }
    if (colours <= 4) {
        return 2;
    }
    return colours <= 16 ? 4 : 8;
}

// Puts the colours with any transparency first and gives the indices the new order.
IndexedPicture TransparentFirst(const IndexedPicture& picture) {
    std::vector<size_t> order(picture.palette.size());
    for (size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return picture.palette[a][3] < 255 && picture.palette[b][3] == 255;
    });
    std::vector<uint8_t> newIndex(order.size());
    IndexedPicture sorted = picture;
    for (size_t i = 0; i < order.size(); ++i) {
        sorted.palette[i] = picture.palette[order[i]];
        newIndex[order[i]] = static_cast<uint8_t>(i);
    }
    for (uint8_t& index : sorted.indices) {
        index = newIndex[index];
    }
    return sorted;
}

bool IsOpaqueGrey(const std::vector<PaletteColour>& palette) {
    return std::all_of(palette.begin(), palette.end(),
                       [](const PaletteColour& c) { return c[0] == c[1] && c[1] == c[2] && c[3] == 255; });
}

// The rows as libpng takes them: palette indices, or for a grey picture each pixel's grey value.
struct PngRows {
    bool grey = false;
    std::vector<uint8_t> greyValues;  // backs the rows of a grey picture
    std::vector<png_bytep> rows;
};

PngRows RowsOf(IndexedPicture& picture) {
    PngRows rows;
    rows.grey = IsOpaqueGrey(picture.palette);
    uint8_t* data = picture.indices.data();
    if (rows.grey) {
        rows.greyValues.reserve(picture.indices.size());
        for (const uint8_t index : picture.indices) {
            rows.greyValues.push_back(picture.palette[index][0]);
        }
        data = rows.greyValues.data();
    }
    for (size_t y = 0; y < picture.height; ++y) {
        rows.rows.push_back(data + y * picture.width);
    }
    return rows;
}

void SetPalette(png_structp png, png_infop info, const IndexedPicture& picture) {
    png_color colours[256] = {};
    png_byte alphas[256] = {};
    int transparent = 0;
    for (size_t i = 0; i < picture.palette.size(); ++i) {
        colours[i] = {picture.palette[i][0], picture.palette[i][1], picture.palette[i][2]};
        alphas[i] = picture.palette[i][3];
        transparent += alphas[i] < 255 ? 1 : 0;
    }
    png_set_PLTE(png, info, colours, static_cast<int>(picture.palette.size()));
    if (transparent > 0) {
        png_set_tRNS(png, info, alphas, transparent, nullptr);
    }
}

// One encoding with the given row filters; false when libpng gave up. Only plain data lives between
// setjmp and a possible longjmp, so nothing is left without its destructor.
bool Encode(const IndexedPicture& picture, const PngRows& rows, int filters, std::string& out) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) {
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &out, AppendToString, NoFlush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width), static_cast<png_uint_32>(picture.height),
                 rows.grey ? 8 : BitDepthFor(picture.palette.size()),
                 rows.grey ? PNG_COLOR_TYPE_GRAY : PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!rows.grey) {
        SetPalette(png, info, picture);
    }
    png_set_compression_level(png, Z_BEST_COMPRESSION);
    png_set_compression_mem_level(png, 9);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, filters);
    png_write_info(png, info);
    png_set_packing(png);
    png_write_rows(png, const_cast<png_bytepp>(rows.rows.data()), static_cast<png_uint_32>(rows.rows.size()));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

Result<std::string> EncodePalettePng(const IndexedPicture& picture) {
    if (picture.palette.empty() || picture.palette.size() > 256 || picture.width == 0 ||
        picture.height == 0 || picture.indices.size() != picture.width * picture.height) {
        return Fail(EINVAL, "no palette picture to write");
    }
    IndexedPicture sorted = TransparentFirst(picture);
    const PngRows rows = RowsOf(sorted);
    // Grey values of neighbours are alike, so the adaptive filters are the grey picture's usual choice.
    std::vector<int> filterChoices = {rows.grey ? PNG_ALL_FILTERS : PNG_FILTER_NONE};
    if (sorted.width * sorted.height <= kMaxPixelsForAdaptiveTry) {
        filterChoices.push_back(rows.grey ? PNG_FILTER_NONE : PNG_ALL_FILTERS);
    }
    std::string best;
    for (const int filters : filterChoices) {
        std::string bytes;
        if (!Encode(sorted, rows, filters, bytes)) {
            return Fail(ENOMEM, "the PNG encoder gave up");
        }
        if (best.empty() || bytes.size() < best.size()) {
            best = std::move(bytes);
        }
    }
    return best;
}
