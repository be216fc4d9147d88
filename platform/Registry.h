#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// A registry kept in files: below the root folder ($TARVO_REGISTRY_ROOT, else /var/lib/tarvo/registry)
// a key is a folder (hive name first, each backslash of the key path a folder level) and a value is a
// file "NAME.value" holding the value's bytes exactly as written.

enum class RegistryHive {
    LocalMachine,  // folder "HKEY_LOCAL_MACHINE"
};

enum class RegistryView {
    Native,
    // The 32-bit view of a 32-bit program on a 64-bit system: keys below SOFTWARE\ live below
    // SOFTWARE\Wow6432Node\.
    Bits32,
};

// The root folder of the registry, read from the environment on every call.
std::filesystem::path RegistryRoot();

class RegistryKey {
  public:
    // Opens an existing key for reading; nullopt when it is missing or the path is not a valid key path
    // (empty, or a level that is "." or ".." or holds a "/").
    static std::optional<RegistryKey> Open(RegistryHive hive, std::string_view keyPath,
                                           RegistryView view = RegistryView::Native);
    // Opens a key for writing, creating every missing level; nullopt when that fails or the key folder
    // can't be written.
    static std::optional<RegistryKey> Create(RegistryHive hive, std::string_view keyPath,
                                             RegistryView view = RegistryView::Native);

    // The bytes of the value; nullopt when it is missing or unreadable.
    std::optional<std::string> ReadValue(std::string_view name) const;
    // Replaces the value with bytes in one step (a reader sees the old or the new bytes); false on failure.
    bool WriteValue(std::string_view name, std::string_view bytes) const;

    const std::filesystem::path& Folder() const { return folder_; }

  private:
    explicit RegistryKey(std::filesystem::path folder) : folder_(std::move(folder)) {}
    std::filesystem::path folder_;
};

// The folder of a key below the root, after the view's redirection; nullopt for an invalid key path.
std::optional<std::filesystem::path> RegistryKeyFolder(RegistryHive hive, std::string_view keyPath,
                                                       RegistryView view);

}  // namespace platform
