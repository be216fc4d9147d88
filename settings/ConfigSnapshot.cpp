/*
 * Keeps the whole file text, read once under the profile lock, and answers lookups from it with
 * the same parsing the per-key reads use.
 */
#include "settings/ConfigSnapshot.h"

#include "platform/IniText.h"
#include "platform/ProfileIni.h"
#include "settings/ConfigStore.h"

ConfigSnapshot ConfigSnapshot::Read() {
    return ConfigSnapshot(platform::ReadProfileText(ConfigStore::Instance().Path()));
}

ConfigSnapshot::ConfigSnapshot(std::string text) : text_(std::move(text)) {}

int ConfigSnapshot::Int(IntKey key) const {
    const auto value = platform::FindIniValue(text_, kGlobalSection, key.name);
    // As in ReadProfileInt, an empty value gives the default instead of being parsed.
    if (!value || value->empty()) {
        return key.defaultValue;
    }
    return platform::ParseProfileInt(*value);
}

std::string ConfigSnapshot::Text(TextKey key) const {
    const auto value = platform::FindIniValue(text_, kGlobalSection, key.name);
    // The default goes through FirstValueCharacters too, as in GetString, which truncates after
    // choosing between value and default.
    return FirstValueCharacters(value ? *value : std::string(key.defaultValue));
}
