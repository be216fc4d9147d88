/*
 * Reduces an RGBA picture to at most maxColours palette colours with libimagequant.
 * QuantizePicture chooses the palette from a histogram of a possibly thinned sample. It then maps
 * the full picture twice, once plainly and once with error diffusion, and keeps the mapping the
 * structural-similarity score rates closer to the source, without the palette entries no pixel
 * uses. The quantiser's progress callbacks poll the stop token, so a stop request ends the work
 * with ECANCELED. Every quantiser object is held by a unique_ptr, so every return frees it.
 */
#include "engine/PaletteQuantizer.h"

#include <cerrno>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_set>

#include <libimagequant.h>

#include "engine/PictureScore.h"

namespace {

// The quantiser's speed 1..10 (its default): slower settings gave no closer palettes on photos.
constexpr int kSpeed = 4;

// The palette is chosen from an even sample of at most about this many pixels: choosing it takes time
// by the count of distinct colours, and a quarter of a large photo's pixels gives the same palette.
constexpr size_t kMaxSampledPixels = 500000;

// One overload a handle type, so each LiqPtr picks the matching destroy function by its pointee
// type.
struct LiqDeleter {
    void operator()(liq_attr* attr) const { liq_attr_destroy(attr); }
    void operator()(liq_image* image) const { liq_image_destroy(image); }
    void operator()(liq_result* result) const { liq_result_destroy(result); }
    void operator()(liq_histogram* histogram) const { liq_histogram_destroy(histogram); }
};
template <class T>
using LiqPtr = std::unique_ptr<T, LiqDeleter>;

// Asked by the quantiser as it goes on; 0 makes it give up.
int KeepGoing(float, void* stop) {
    // The stop token comes in through the callback's void pointer; it is only read.
    return static_cast<const std::stop_token*>(stop)->stop_requested() ? 0 : 1;
}

// Turns the quantiser's error codes into errno-style failures: an abort becomes ECANCELED, running
// out of memory ENOMEM, and any other code EINVAL with the code and the step in the message.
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
    // The level is set on the shared result before each mapping, so the two Remap calls differ
    // only in it.
    liq_set_dithering_level(result, dither ? 1.0f : 0.0f);
    IndexedPicture indexed;
    indexed.width = picture.width;
    indexed.height = picture.height;
    indexed.dithered = dither;
    // One byte a pixel, since the palette has at most 256 entries.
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

bool HasAtMostColours(const RgbaPicture& picture, int maxColours) {
    std::unordered_set<uint32_t> seen;
    for (size_t i = 0; i < picture.pixels.size(); i += 4) {
        uint32_t colour;
        std::memcpy(&colour, &picture.pixels[i], sizeof colour);
        // Counts distinct 32-bit RGBA values and gives up at the first colour beyond maxColours,
        // so a photo is rejected after few pixels.
        if (seen.insert(colour).second && seen.size() > static_cast<size_t>(maxColours)) {
            return false;
        }
    }
    return true;
}

// Every step-th pixel of every step-th row; a picture whose colours all fit is never sampled, so that
// none of them is missed and it comes out unchanged.
RgbaPicture SampleFor(const RgbaPicture& picture, int maxColours) {
    size_t step = 1;
    // Raises step until the thinned grid fits: 2000×1500 is 3,000,000 pixels, step 2 still gives
    // 750,000, and step 3 gives 666×500 = 333,000, so step is 3.
    while ((picture.width / step) * (picture.height / step) > kMaxSampledPixels) {
        ++step;
    }
    // The colours are counted only when thinning would happen, which saves that cost for pictures
    // already small enough.
    if (step == 1 || HasAtMostColours(picture, maxColours)) {
        return picture;
    }
    // The sizes round up to match the loops: 2000 columns at step 3 take x = 0, 3, …, 1998, which
    // is 667 columns.
    RgbaPicture sample{(picture.width + step - 1) / step, (picture.height + step - 1) / step, {}};
    sample.pixels.reserve(sample.width * sample.height * 4);
    for (size_t y = 0; y < picture.height; y += step) {
        for (size_t x = 0; x < picture.width; x += step) {
            const auto pixel =
                picture.pixels.begin() + static_cast<std::ptrdiff_t>((y * picture.width + x) * 4);
            sample.pixels.insert(sample.pixels.end(), pixel, pixel + 4);
        }
    }
    return sample;
}

void LeaveOutUnusedColours(IndexedPicture& picture) {
    std::vector<int> newIndex(picture.palette.size(), -1);
    for (const uint8_t index : picture.indices) {
        // Marks each used entry with 0; entries no pixel uses keep -1.
        newIndex[index] = 0;
    }
    std::vector<PaletteColour> used;
    for (size_t i = 0; i < picture.palette.size(); ++i) {
        if (newIndex[i] == 0) {
            // Used colours keep their order: with four colours of which only 1 and 3 are used, 1
            // becomes 0 and 3 becomes 1.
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

// Each mapping is expanded back to RGBA and scored against the source; on a tie the plain mapping
// wins.
bool DiffusionLooksCloser(const RgbaPicture& source, const IndexedPicture& plain,
                          const IndexedPicture& diffused) {
    return StructuralSimilarity(source, ExpandIndexed(diffused)) >
           StructuralSimilarity(source, ExpandIndexed(plain));
}

Result<IndexedPicture> QuantizePicture(const RgbaPicture& picture, int maxColours,
                                       const std::stop_token& stop) {
    const LiqPtr<liq_attr> attr(liq_attr_create());
    if (!attr) {
        return Fail(ENOMEM, "the colour reduction could not start");
    }
    // A colour count the quantiser rejects ends here, before any picture is made.
    if (liq_set_max_colors(attr.get(), maxColours) != LIQ_OK || liq_set_speed(attr.get(), kSpeed) != LIQ_OK) {
        return Fail(EINVAL, "no colour reduction to " + std::to_string(maxColours) + " colours");
    }
    liq_attr_set_progress_callback(attr.get(), KeepGoing, const_cast<std::stop_token*>(&stop));
    const RgbaPicture sample = SampleFor(picture, maxColours);
    // The full picture is mapped, and only the sample feeds the histogram. The quantiser's images
    // refer to these pixel buffers, and they are declared after sample so that they go before it.
    const LiqPtr<liq_image> image(liq_image_create_rgba(attr.get(), picture.pixels.data(),
                                                        static_cast<int>(picture.width),
                                                        static_cast<int>(picture.height), 0.0));
    const LiqPtr<liq_image> sampled(liq_image_create_rgba(attr.get(), sample.pixels.data(),
                                                          static_cast<int>(sample.width),
                                                          static_cast<int>(sample.height), 0.0));
    const LiqPtr<liq_histogram> histogram(liq_histogram_create(attr.get()));
    // A null handle from the create calls is reported as a size the quantiser does not accept.
    if (!image || !sampled || !histogram) {
        return Fail(EINVAL, "the picture is too small or too large for the colour reduction");
    }
    liq_error error = liq_histogram_add_image(histogram.get(), attr.get(), sampled.get());
    if (error != LIQ_OK) {
        return QuantizerFailure(error, "counting the colours");
    }
    liq_result* raw = nullptr;
    error = liq_histogram_quantize(histogram.get(), attr.get(), &raw);
    // Owned at once, before the error is checked, so a result the call left behind is freed on
    // every path.
    const LiqPtr<liq_result> result(raw);
    if (error != LIQ_OK) {
        return QuantizerFailure(error, "choosing the palette");
    }
    // The result gets its own callback, so the two mappings can also be stopped.
    liq_result_set_progress_callback(result.get(), KeepGoing, const_cast<std::stop_token*>(&stop));

    Result<IndexedPicture> plain = Remap(result.get(), image.get(), picture, false);
    if (!plain) {
        return plain;
    }
    Result<IndexedPicture> diffused = Remap(result.get(), image.get(), picture, true);
    if (!diffused) {
        return diffused;
    }
    // A stop can arrive after the last callback, so it is checked again before a mapping is
    // chosen.
    if (stop.stop_requested()) {
        return Fail(ECANCELED, "the colour reduction was stopped");
    }
    IndexedPicture chosen = std::move(DiffusionLooksCloser(picture, *plain, *diffused) ? *diffused : *plain);
    // The chosen mapping may use fewer colours than the quantiser's palette holds.
    LeaveOutUnusedColours(chosen);
    return chosen;
}
