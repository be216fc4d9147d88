#pragma once

#include <string>

// ICC profiles made in memory by Little CMS: the standard sRGB colour space, and the grey one with the
// same tone curve (a grey picture converted to it stays grey).
const std::string& SrgbProfile();
const std::string& SgreyProfile();
