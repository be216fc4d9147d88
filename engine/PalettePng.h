#pragma once

#include <string>

#include "engine/RgbaPicture.h"
#include "platform/Result.h"

// The bytes of a palette PNG of the picture, as small as this encoder makes it without changing a
// pixel: the fewest bits a pixel that the palette size allows, partly transparent colours first so that
// the transparency chunk stays short, zlib at its highest level, and of the row filters "none" (best
// for most palette pictures) and the per-row adaptive choice whichever gives fewer bytes. No metadata
// is written.
Result<std::string> EncodePalettePng(const IndexedPicture& picture);
