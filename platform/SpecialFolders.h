#pragma once

#include <string>

namespace platform {

// The folders of the user's account that the program uses.
enum class SpecialFolder {
    AppData,    // roaming application data: $XDG_CONFIG_HOME, else $HOME/.config
    Desktop,    // XDG user folder DESKTOP, else $HOME/Desktop
    Documents,  // XDG user folder DOCUMENTS, else $HOME/Documents
    Home,       // $HOME, else the account's home folder from the password database
};

// The path of the folder, without creating it; empty when it can't be determined.
std::string SpecialFolderPath(SpecialFolder folder);

// The value of one XDG user folder ("DESKTOP", "DOCUMENTS", ...) from the text of user-dirs.dirs,
// read the way xdg-user-dir reads it: "$HOME/..." relative to home, or an absolute path. Empty when the
// file doesn't name the folder.
std::string ParseUserDirsEntry(const std::string& fileText, const std::string& name, const std::string& home);

}  // namespace platform
