#pragma once

#include <string>

#include "engine/RgbaPicture.h"
#include "platform/Result.h"

// The bytes of a palette PNG of the picture, as small as this encoder makes it without changing a
// pixel: the fewest bits a pixel that the palette size allows, partly transparent colours first so that
// the transparency chunk stays short, zlib at its highest level, and the row filter "none" (best
// for palette pictures), or for small pictures the per-row adaptive choice where it gives fewer bytes. No
// metadata is written.
Result<std::string> EncodePalettePng(const IndexedPicture& picture);
