/*
 * Moves pixels between Magick++ images and the program's plain picture types. ExportRgba copies an
 * image out as 8-bit RGBA, and ImageOfIndexed builds a palette image by filling the library's
 * colormap first and then, row by row, the index queue and the pixel cache. Where Magick++ has no
 * call for a step, both work on the image through the library's core API.
 */
#include "engine/MagickPixels.h"

#include <algorithm>
#include <stdexcept>

RgbaPicture ExportRgba(Magick::Image& image) {
    // Any other colour space, such as CMYK, is converted to sRGB first so that the "RGBA" export
    // gives display colours; the caller's image is changed by this.
    const MagickCore::ColorspaceType space = image.colorSpace();
    if (space != MagickCore::sRGBColorspace && space != MagickCore::GRAYColorspace &&
        space != MagickCore::RGBColorspace) {
        image.colorSpace(MagickCore::sRGBColorspace);
    }
    RgbaPicture picture;
    picture.width = image.columns();
    picture.height = image.rows();
    // Four bytes a pixel: a 3×2 image takes 24 bytes.
    picture.pixels.resize(picture.width * picture.height * 4);
    image.write(0, 0, picture.width, picture.height, "RGBA", Magick::CharPixel, picture.pixels.data());
    return picture;
}

namespace {

MagickCore::Quantum ToQuantum(unsigned char value) {
    using MagickCore::Quantum;  // the library's range macro names it unqualified
    // Scales 0..255 to the library's quantum range and rounds to the nearest value; with a 16-bit
    // quantum (65535), 255 gives 65535 and 128 gives 32896.
    return static_cast<MagickCore::Quantum>(value * (QuantumRange / 255.0) + 0.5);
}

}  // namespace

// Built as a palette image (the library's PseudoClass), so that writers that store a palette, such as
// BMP's 8-bit run-length form, take these colours as they are instead of counting them again.
Magick::Image ImageOfIndexed(const IndexedPicture& picture) {
    Magick::Image image(Magick::Geometry(picture.width, picture.height), Magick::Color(0, 0, 0));
    // Makes this image's data its own before it is written through the raw core pointer below.
    image.modifyImage();
    MagickCore::Image* core = image.image();
    MagickCore::ExceptionInfo* exception = MagickCore::AcquireExceptionInfo();
    const bool transparent = std::any_of(picture.palette.begin(), picture.palette.end(),
                                         [](const PaletteColour& colour) { return colour[3] < 255; });
    // done carries any failure through both loops, so the exception info is still destroyed before
    // the single throw at the end.
    bool done = MagickCore::AcquireImageColormap(core, picture.palette.size()) != MagickCore::MagickFalse;
    for (size_t i = 0; done && i < picture.palette.size(); ++i) {
        MagickCore::PixelPacket& entry = core->colormap[i];
        entry.red = ToQuantum(picture.palette[i][0]);
        entry.green = ToQuantum(picture.palette[i][1]);
        entry.blue = ToQuantum(picture.palette[i][2]);
        // The library stores opacity, the inverse of alpha: alpha 255 becomes opacity 0.
        entry.opacity = ToQuantum(static_cast<unsigned char>(255 - picture.palette[i][3]));
    }
    core->matte = transparent ? MagickCore::MagickTrue : MagickCore::MagickFalse;
    for (size_t y = 0; done && y < picture.height; ++y) {
        MagickCore::PixelPacket* pixels =
            MagickCore::GetAuthenticPixels(core, 0, static_cast<ssize_t>(y), picture.width, 1, exception);
        // The index queue belongs to the row fetched by the GetAuthenticPixels call just before,
        // so the two calls stay in this order.
        MagickCore::IndexPacket* indexes = MagickCore::GetAuthenticIndexQueue(core);
        if (pixels == nullptr || indexes == nullptr) {
            done = false;
            break;
        }
        for (size_t x = 0; x < picture.width; ++x) {
            // Each index is taken to lie within the palette; the pixel gets both its index and a
            // copy of that colormap colour.
            const uint8_t index = picture.indices[y * picture.width + x];
            indexes[x] = index;
            pixels[x] = core->colormap[index];
        }
        // Writes the row back to the pixel cache; a failure stops the rows that remain.
        done = MagickCore::SyncAuthenticPixels(core, exception) != MagickCore::MagickFalse;
    }
    MagickCore::DestroyExceptionInfo(exception);
    if (!done) {
        throw std::runtime_error("no memory for the reduced picture");
    }
    return image;
}
