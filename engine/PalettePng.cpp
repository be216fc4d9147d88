#include "engine/PalettePng.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <csetjmp>
#include <vector>

namespace {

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

// One encoding with the given row filters; false when libpng gave up. Only plain data lives between
// setjmp and a possible longjmp, so nothing is left without its destructor.
bool Encode(const IndexedPicture& picture, const std::vector<png_bytep>& rows, int filters,
            std::string& out) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) {
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_color colours[256];
    png_byte alphas[256];
    int transparent = 0;
    for (size_t i = 0; i < picture.palette.size(); ++i) {
        colours[i] = {picture.palette[i][0], picture.palette[i][1], picture.palette[i][2]};
        alphas[i] = picture.palette[i][3];
        transparent += alphas[i] < 255 ? 1 : 0;
    }
    png_set_write_fn(png, &out, AppendToString, NoFlush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width), static_cast<png_uint_32>(picture.height),
                 BitDepthFor(picture.palette.size()), PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, colours, static_cast<int>(picture.palette.size()));
    if (transparent > 0) {
        png_set_tRNS(png, info, alphas, transparent, nullptr);
    }
    png_set_compression_level(png, Z_BEST_COMPRESSION);
    png_set_compression_mem_level(png, 9);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, filters);
    png_write_info(png, info);
    png_set_packing(png);
    png_write_rows(png, const_cast<png_bytepp>(rows.data()), static_cast<png_uint_32>(rows.size()));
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
    std::vector<png_bytep> rows(sorted.height);
    for (size_t y = 0; y < sorted.height; ++y) {
        rows[y] = sorted.indices.data() + y * sorted.width;
    }
    std::string best;
    for (const int filters : {PNG_FILTER_NONE, PNG_ALL_FILTERS}) {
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
