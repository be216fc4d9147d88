#include "engine/PaletteQuantizer.h"

#include <cerrno>
#include <memory>
#include <string>

#include <libimagequant.h>

#include "engine/PictureScore.h"

namespace {

// The quantiser's speed 1..10: 3 spends about twice the default's time for a closer palette.
constexpr int kSpeed = 3;

struct LiqDeleter {
    void operator()(liq_attr* attr) const { liq_attr_destroy(attr); }
    void operator()(liq_image* image) const { liq_image_destroy(image); }
    void operator()(liq_result* result) const { liq_result_destroy(result); }
};
template <class T>
using LiqPtr = std::unique_ptr<T, LiqDeleter>;

// Asked by the quantiser as it goes on; 0 makes it give up.
int KeepGoing(float, void* stop) {
    return static_cast<const std::stop_token*>(stop)->stop_requested() ? 0 : 1;
}

std::unexpected<Failure> QuantizerFailure(liq_error error, const char* step) {
    if (error == LIQ_ABORTED) {
        return Fail(ECANCELED, "the colour reduction was stopped");
    }
    if (error == LIQ_OUT_OF_MEMORY) {
        return Fail(ENOMEM, std::string("out of memory in ") + step);
    }
    return Fail(EINVAL, std::string("the colour reduction failed in ") + step + " (" +
                            std::to_string(static_cast<int>(error)) + ")");
}

// Maps the picture onto the result's palette, plainly or with full error diffusion.
Result<IndexedPicture> Remap(liq_result* result, liq_image* image, const RgbaPicture& picture, bool dither) {
    liq_set_dithering_level(result, dither ? 1.0f : 0.0f);
    IndexedPicture indexed;
    indexed.width = picture.width;
    indexed.height = picture.height;
    indexed.dithered = dither;
    indexed.indices.resize(picture.width * picture.height);
    const liq_error error =
        liq_write_remapped_image(result, image, indexed.indices.data(), indexed.indices.size());
    if (error != LIQ_OK) {
        return QuantizerFailure(error, "mapping");
    }
    // Mapping may refine the palette, so it is read afterwards.
    const liq_palette* palette = liq_get_palette(result);
    for (unsigned int i = 0; i < palette->count; ++i) {
        const liq_color& c = palette->entries[i];
        indexed.palette.push_back({c.r, c.g, c.b, c.a});
    }
    return indexed;
}

void LeaveOutUnusedColours(IndexedPicture& picture) {
    std::vector<int> newIndex(picture.palette.size(), -1);
    for (const uint8_t index : picture.indices) {
        newIndex[index] = 0;
    }
    std::vector<PaletteColour> used;
    for (size_t i = 0; i < picture.palette.size(); ++i) {
        if (newIndex[i] == 0) {
            newIndex[i] = static_cast<int>(used.size());
            used.push_back(picture.palette[i]);
        }
    }
    for (uint8_t& index : picture.indices) {
        index = static_cast<uint8_t>(newIndex[index]);
    }
    picture.palette = std::move(used);
}

}  // namespace

Result<IndexedPicture> QuantizePicture(const RgbaPicture& picture, int maxColours,
                                       const std::stop_token& stop) {
    const LiqPtr<liq_attr> attr(liq_attr_create());
    if (!attr) {
        return Fail(ENOMEM, "the colour reduction could not start");
    }
    if (liq_set_max_colors(attr.get(), maxColours) != LIQ_OK || liq_set_speed(attr.get(), kSpeed) != LIQ_OK) {
        return Fail(EINVAL, "no colour reduction to " + std::to_string(maxColours) + " colours");
    }
    liq_attr_set_progress_callback(attr.get(), KeepGoing, const_cast<std::stop_token*>(&stop));
    const LiqPtr<liq_image> image(liq_image_create_rgba(attr.get(), picture.pixels.data(),
                                                        static_cast<int>(picture.width),
                                                        static_cast<int>(picture.height), 0.0));
    if (!image) {
        return Fail(EINVAL, "the picture is too small or too large for the colour reduction");
    }
    liq_result* raw = nullptr;
    const liq_error error = liq_image_quantize(image.get(), attr.get(), &raw);
    const LiqPtr<liq_result> result(raw);
    if (error != LIQ_OK) {
        return QuantizerFailure(error, "choosing the palette");
    }
    liq_result_set_progress_callback(result.get(), KeepGoing, const_cast<std::stop_token*>(&stop));

    Result<IndexedPicture> plain = Remap(result.get(), image.get(), picture, false);
    if (!plain) {
        return plain;
    }
    Result<IndexedPicture> diffused = Remap(result.get(), image.get(), picture, true);
    if (!diffused) {
        return diffused;
    }
    if (stop.stop_requested()) {
        return Fail(ECANCELED, "the colour reduction was stopped");
    }
    const bool diffusionLooksCloser = StructuralSimilarity(picture, ExpandIndexed(*diffused)) >
                                      StructuralSimilarity(picture, ExpandIndexed(*plain));
    IndexedPicture chosen = std::move(diffusionLooksCloser ? *diffused : *plain);
    LeaveOutUnusedColours(chosen);
    return chosen;
}
