#pragma once

#include <string>
#include <string_view>

// The one access to configure.ini (section "global"). Every call reads or writes the file itself:
// nothing is cached, so a value written on one thread is seen by the next read on any other.
// The file lies at <application data>/Tarvo Software/Tarvoclipsqueeze/Config/configure.ini; the path is
// worked out again on every access, so it follows the application-data folder of the environment.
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

    // The full path of configure.ini (its Config folder created).
    std::string Path() const;

    ConfigStore(const ConfigStore&) = delete;
    ConfigStore& operator=(const ConfigStore&) = delete;

  private:
    ConfigStore() = default;
};

// The first bytes of a value holding at most the 259 characters a value keeps, never cutting a UTF-8
// sequence.
std::string FirstValueCharacters(std::string text);
