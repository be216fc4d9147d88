#pragma once

#include "engine/RgbaPicture.h"

// How alike two pictures of the same size look, as the mean structural similarity of their lightness
// over 8 x 8 blocks: 1 for equal pictures, less the more their structure differs. Transparent pixels
// count as seen over mid-grey, so colours hidden by transparency make no difference.
double StructuralSimilarity(const RgbaPicture& a, const RgbaPicture& b);
