/*
 * Resolves the user's folders from the environment, the password database and the XDG
 * user-dirs.dirs file. HomeFolder prefers $HOME over getpwuid_r, and ConfigHome builds on it.
 * UserDir looks the folder up in user-dirs.dirs under the config home through ParseUserDirsEntry,
 * and falls back to a fixed leaf under home. Nothing is cached: every call reads the environment
 * and the file again.
 */
#include "platform/SpecialFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <vector>

#include "platform/AtomicFile.h"

namespace platform {
namespace {

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    // An unset variable and an empty one both give an empty string, which callers treat as
    // missing.
    return value ? std::string(value) : std::string();
}

std::string HomeFolder() {
    std::string home = Environment("HOME");
    if (!home.empty()) {
        return home;
    }
    // A fixed 16384-byte buffer for the entry's strings; when it is too small getpwuid_r fails and
    // the result is empty.
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // Both the return code and found are checked: getpwuid_r returns 0 with found null when the
    // uid has no entry.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir) {
        return found->pw_dir;
    }
    return {};
}

// XDG_CONFIG_HOME counts only when it is an absolute path, as the XDG base directory rules say.
std::string ConfigHome() {
    std::string config = Environment("XDG_CONFIG_HOME");
    if (!config.empty() && config.front() == '/') {
        return config;
    }
    std::string home = HomeFolder();
    return home.empty() ? std::string() : home + "/.config";
}

std::string UserDir(const std::string& name, const std::string& fallbackLeaf) {
    std::string home = HomeFolder();
    std::string configHome = ConfigHome();
    if (!configHome.empty()) {
        if (const auto text = ReadWholeFile(configHome + "/user-dirs.dirs")) {
            // A missing, relative or unusable entry leaves path empty, so the fallback leaf below
            // is used.
            std::string path = ParseUserDirsEntry(*text, name, home);
            if (!path.empty()) {
                return path;
            }
        }
    }
    return home.empty() ? std::string() : home + "/" + fallbackLeaf;
}

// The text between the quotes of a user-dirs.dirs value, with shell backslash escapes removed.
std::string UnquoteShellValue(const std::string& raw) {
    std::string value;
    size_t begin = 0;
    size_t end = raw.size();
    // Quotes are stripped only when both ends have one; unquoted text is still unescaped.
    if (end >= 2 && raw.front() == '"' && raw.back() == '"') {
        begin = 1;
        end -= 1;
    }
    for (size_t i = begin; i < end; ++i) {
        if (raw[i] == '\\' && i + 1 < end) {
            ++i;
        }
        value += raw[i];
    }
    return value;
}

}  // namespace

std::string ParseUserDirsEntry(const std::string& fileText, const std::string& name,
                               const std::string& home) {
    const std::string wanted = "XDG_" + name + "_DIR";
    std::string result;
    std::istringstream lines(fileText);
    std::string line;
    while (std::getline(lines, line)) {
        size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#') {
            continue;
        }
        size_t equals = line.find('=', start);
        // The text before "=" must equal the wanted name exactly, so "XDG_DESKTOP_DIR =" with a
        // space, or a longer name, doesn't match.
        if (equals == std::string::npos || line.compare(start, equals - start, wanted) != 0) {
            continue;
        }
        std::string raw = line.substr(equals + 1);
        while (!raw.empty() && (raw.back() == '\r' || raw.back() == ' ' || raw.back() == '\t')) {
            raw.pop_back();
        }
        std::string value = UnquoteShellValue(raw);
        // Like sourcing the file in a shell: the last assignment wins.
        if (value == "$HOME") {
            result = home;
        } else if (value.rfind("$HOME/", 0) == 0) {
            // substr(5) keeps the slash: "$HOME/Work" with home "/home/u" gives "/home/u/Work".
            result = home + value.substr(5);
        } else if (!value.empty() && value.front() == '/') {
            // Values that are neither $HOME-based nor absolute are skipped and leave an earlier
            // result in place.
            result = value;
        }
    }
    return result;
}

std::string SpecialFolderPath(SpecialFolder folder) {
    switch (folder) {
        case SpecialFolder::AppData:
            return ConfigHome();
        case SpecialFolder::Desktop:
            return UserDir("DESKTOP", "Desktop");
        case SpecialFolder::Documents:
            return UserDir("DOCUMENTS", "Documents");
        case SpecialFolder::Home:
            return HomeFolder();
    }
    // Reached only for a value outside the enumerators.
    return {};
}

}  // namespace platform
