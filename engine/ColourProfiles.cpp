/*
 * Builds each of the two ICC profiles once, on first use, through Little CMS, and keeps its
 * serialised bytes for the life of the program. An empty string stands for a profile that could
 * not be made or saved.
 */
#include "engine/ColourProfiles.h"

#include <lcms2.h>

namespace {

std::string Saved(cmsHPROFILE profile) {
    std::string bytes;
    cmsUInt32Number size = 0;
    // Saving takes two calls: the first, with no buffer, asks for the size, and the second fills
    // the string.
    if (profile != nullptr && cmsSaveProfileToMem(profile, nullptr, &size) && size > 0) {
        bytes.resize(size);
        if (!cmsSaveProfileToMem(profile, bytes.data(), &size)) {
            bytes.clear();
        }
    }
    // The profile is closed whether or not saving worked, so Saved owns the handle it is given.
    if (profile != nullptr) {
        cmsCloseProfile(profile);
    }
    return bytes;
}

// sRGB's tone curve: linear near black, then a 2.4 power (IEC 61966-2-1).
cmsToneCurve* SrgbToneCurve() {
    const cmsFloat64Number parameters[5] = {2.4, 1.0 / 1.055, 0.055 / 1.055, 1.0 / 12.92, 0.04045};
    return cmsBuildParametricToneCurve(nullptr, 4, parameters);
}

}  // namespace

const std::string& SrgbProfile() {
    static const std::string profile = Saved(cmsCreate_sRGBProfile());
    return profile;
}

const std::string& SgreyProfile() {
    static const std::string profile = [] {
        cmsToneCurve* curve = SrgbToneCurve();
        const std::string bytes =
            Saved(curve != nullptr ? cmsCreateGrayProfile(cmsD50_xyY(), curve) : nullptr);
        if (curve != nullptr) {
            cmsFreeToneCurve(curve);
        }
        return bytes;
    }();
    return profile;
}
