#pragma once

#include <string>
#include <string_view>

// The one access to configure.ini (section "global"). Every call reads or writes the file itself:
// nothing is cached, so a value written on one thread is seen by the next read on any other.
class ConfigStore {
public:
    // The process-wide store, made on first use. Every call re-creates a missing Config folder.
    static ConfigStore& Instance();

    // The integer of section/key, read the way the INI profile functions read integers; the default
    // when the file or the key is missing.
    int GetInt(std::string_view section, std::string_view key, int defaultValue) const;
    // The text of section/key (at most 259 characters), or the default when missing.
    std::string GetString(std::string_view section, std::string_view key,
                          std::string_view defaultValue = {}) const;
    // Writes section/key, keeping every other line of the file; false when the write failed.
    bool SetString(std::string_view section, std::string_view key, std::string_view value);

    const std::string& Path() const { return path_; }

private:
    explicit ConfigStore(std::string path) : path_(std::move(path)) {}
    std::string path_;
};
