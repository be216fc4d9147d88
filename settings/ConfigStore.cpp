#include "settings/ConfigStore.h"

#include "platform/ProfileIni.h"
#include "settings/WorkingFolders.h"

namespace {

// A value holds at most 259 characters, the room the profile functions' callers always gave it.
constexpr size_t kMaxValueCharacters = 259;

}  // namespace

std::string FirstValueCharacters(std::string text) {
    size_t characters = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && characters++ == kMaxValueCharacters) {
            text.resize(i);
            break;
        }
    }
    return text;
}

ConfigStore& ConfigStore::Instance() {
    GetAppDataSubdir(kConfigSubdir);
    // Made once, by whichever thread comes first; every thread that uses it is joined before it goes.
    static ConfigStore store;
    return store;
}

std::string ConfigStore::Path() const {
    return GetAppDataSubdir(kConfigSubdir) + "/configure.ini";
}

int ConfigStore::GetInt(std::string_view section, std::string_view key, int defaultValue) const {
    return platform::ReadProfileInt(section, key, defaultValue, Path());
}

std::string ConfigStore::GetString(std::string_view section, std::string_view key,
                                   std::string_view defaultValue) const {
    return FirstValueCharacters(platform::ReadProfileString(section, key, defaultValue, Path()));
}

bool ConfigStore::SetString(std::string_view section, std::string_view key, std::string_view value) {
    return platform::WriteProfileString(section, key, value, Path());
}
