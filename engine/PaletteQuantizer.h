#pragma once

#include <stop_token>

#include "engine/RgbaPicture.h"
#include "platform/Result.h"

// Reduces a picture to at most maxColours (1..256) colours. The palette is chosen from the picture's own
// colours, so a picture with at least that many colours gets exactly that many; it is mapped once plainly
// and once with error diffusion, and the one that looks more like the source (StructuralSimilarity) is
// kept (DiffusionLooksCloser): the quantiser diffuses errors only where it sees detail, which hides steps in
// fine textures but can also just add noise.
// Palette entries no pixel uses are left out. A stop request ends the work with ECANCELED.
Result<IndexedPicture> QuantizePicture(const RgbaPicture& picture, int maxColours,
                                       const std::stop_token& stop);

// Whether the mapping with error diffusion looks closer to the source than the plain one; a tie keeps
// the plain one, which compresses better.
bool DiffusionLooksCloser(const RgbaPicture& source, const IndexedPicture& plain,
                          const IndexedPicture& diffused);
