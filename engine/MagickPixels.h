#pragma once

#include <Magick++.h>

#include "engine/RgbaPicture.h"

// The image's pixels as 8-bit sRGB with alpha (opaque when it has none).
RgbaPicture ExportRgba(Magick::Image& image);

// An image of the indexed picture's colours, without an alpha channel when every colour is opaque.
Magick::Image ImageOfIndexed(const IndexedPicture& picture);
