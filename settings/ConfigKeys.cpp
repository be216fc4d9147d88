/*
 * Each function reads or writes one key of section "global" through the ConfigStore singleton, so
 * every call opens configure.ini.
 */
#include "settings/ConfigKeys.h"

#include "settings/ConfigStore.h"

int ReadInt(IntKey key) {
    return ConfigStore::Instance().GetInt(kGlobalSection, key.name, key.defaultValue);
}

std::string ReadString(TextKey key) {
    return ConfigStore::Instance().GetString(kGlobalSection, key.name, key.defaultValue);
}

bool WriteInt(IntKey key, int value) {
    // Integers are stored as decimal text, which GetInt parses back.
    return ConfigStore::Instance().SetString(kGlobalSection, key.name, std::to_string(value));
}

bool WriteString(TextKey key, const std::string& value) {
    return ConfigStore::Instance().SetString(kGlobalSection, key.name, value);
}
