#pragma once

#include <string>

#include "engine/RgbaPicture.h"
#include "platform/Result.h"

// The bytes of a PNG of the picture, as small as this encoder makes it without changing a pixel: an opaque
// grey picture as 8-bit grey (it stays grey, and its values filter well), any other as a palette PNG
// with the fewest bits a pixel that the palette size allows, partly transparent colours first so that
// the transparency chunk stays short, zlib at its highest level, and the row filter "none" for palette
// pictures or the per-row adaptive choice for grey ones (for small pictures, whichever gives fewer bytes). No
// metadata is written.
Result<std::string> EncodePalettePng(const IndexedPicture& picture);
