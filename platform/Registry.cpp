/*
 * Maps registry keys to folders and values to files below RegistryRoot(). A key path is split on
 * backslashes into checked levels, redirected for the 32-bit view, and joined under the hive
 * folder. Open and Create turn that folder into a RegistryKey, whose ReadValue and WriteValue read
 * or atomically replace "NAME.value" inside it. The root comes from the environment on every call,
 * so nothing is kept between calls.
 */
#include "platform/Registry.h"

#include <unistd.h>

#include <cstdlib>
#include <system_error>
#include <vector>

#include "platform/AtomicFile.h"

namespace platform {
namespace {

constexpr const char* kDefaultRoot = "/var/lib/tarvo/registry";

// Case folding covers ASCII A-Z only; every other byte, including UTF-8, must match exactly.
bool SameAsciiName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) {
            return false;
        }
    }
    return true;
}

// The levels of a key path; empty levels (doubled or outer backslashes) are skipped. Nullopt when a
// level could leave its parent folder.
std::optional<std::vector<std::string>> KeyLevels(std::string_view keyPath) {
    std::vector<std::string> levels;
    size_t start = 0;
    // The loop runs while start <= size so the last segment is seen even when empty; e.g.
    // "SOFTWARE\Tarvo\" yields "SOFTWARE" and "Tarvo", then start becomes size + 1 and the loop
    // ends.
    while (start <= keyPath.size()) {
        size_t end = keyPath.find('\\', start);
        if (end == std::string_view::npos) {
            end = keyPath.size();
        }
        std::string_view level = keyPath.substr(start, end - start);
        // Rejecting ".", ".." and any "/" or NUL keeps each level one folder name inside its
        // parent.
        if (level == "." || level == ".." || level.find_first_of(std::string_view("/\0", 2)) != level.npos) {
            return std::nullopt;
        }
        if (!level.empty()) {
            levels.emplace_back(level);
        }
        start = end + 1;
    }
    if (levels.empty()) {
        return std::nullopt;
    }
    return levels;
}

const char* HiveFolder(RegistryHive hive) {
    switch (hive) {
        case RegistryHive::LocalMachine:
            return "HKEY_LOCAL_MACHINE";
    }
    // Reached only for a hive value outside the enumerators.
    return "HKEY_LOCAL_MACHINE";
}

bool IsValidValueName(std::string_view name) {
    return name.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

}  // namespace

std::filesystem::path RegistryRoot() {
    const char* root = std::getenv("TARVO_REGISTRY_ROOT");
    return (root && *root) ? std::filesystem::path(root) : std::filesystem::path(kDefaultRoot);
}

std::optional<std::filesystem::path> RegistryKeyFolder(RegistryHive hive, std::string_view keyPath,
                                                       RegistryView view) {
    std::optional<std::vector<std::string>> levels = KeyLevels(keyPath);
    if (!levels) {
        return std::nullopt;
    }
    // Example: Bits32 with "Software\Tarvo" becomes "Software\Wow6432Node\Tarvo"; a path whose
    // second level already is Wow6432Node, or the single level "SOFTWARE", is left as is.
    if (view == RegistryView::Bits32 && levels->size() > 1 && SameAsciiName((*levels)[0], "SOFTWARE") &&
        !SameAsciiName((*levels)[1], "Wow6432Node")) {
        levels->insert(levels->begin() + 1, "Wow6432Node");
    }
    std::filesystem::path folder = RegistryRoot() / HiveFolder(hive);
    for (const std::string& level : *levels) {
        folder /= level;
    }
    return folder;
}

std::optional<RegistryKey> RegistryKey::Open(RegistryHive hive, std::string_view keyPath, RegistryView view) {
    std::optional<std::filesystem::path> folder = RegistryKeyFolder(hive, keyPath, view);
    std::error_code error;
    if (!folder || !std::filesystem::is_directory(*folder, error)) {
        return std::nullopt;
    }
    return RegistryKey(*folder);
}

std::optional<RegistryKey> RegistryKey::Create(RegistryHive hive, std::string_view keyPath,
                                               RegistryView view) {
    std::optional<std::filesystem::path> folder = RegistryKeyFolder(hive, keyPath, view);
    if (!folder) {
        return std::nullopt;
    }
    std::error_code error;
    std::filesystem::create_directories(*folder, error);
    // The access check makes a key that exists but can't be written fail here instead of at the
    // first WriteValue.
    if (error || !std::filesystem::is_directory(*folder, error) || ::access(folder->c_str(), W_OK) != 0) {
        return std::nullopt;
    }
    return RegistryKey(*folder);
}

std::optional<std::string> RegistryKey::ReadValue(std::string_view name) const {
    if (!IsValidValueName(name)) {
        return std::nullopt;
    }
    // The value name becomes a file name with ".value" appended; names holding "/" or NUL were
    // refused above.
    return ReadWholeFile((folder_ / (std::string(name) + ".value")).string());
}

bool RegistryKey::WriteValue(std::string_view name, std::string_view bytes) const {
    if (!IsValidValueName(name)) {
        return false;
    }
    return WriteFileAtomically((folder_ / (std::string(name) + ".value")).string(), bytes);
}

}  // namespace platform
