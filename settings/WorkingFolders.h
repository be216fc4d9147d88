#pragma once

#include <string>

#include "platform/SpecialFolders.h"

class ConfigSnapshot;

// The program's folders below the application-data folder ($XDG_CONFIG_HOME, else $HOME/.config).
inline constexpr const char* kConfigSubdir = "Tarvo Software/Tarvoclipsqueeze/Config";
inline constexpr const char* kTempSubdir = "Tarvo Software/Tarvoclipsqueeze/Temp";
inline constexpr const char* kPackageSubdir = "Tarvo Software/Tarvoclipsqueeze/Package";
// The leaf of the default output folder.
inline constexpr const char* kOutputFolderName = "Tarvoclipsqueeze";

// Creates every missing level of the folder path, one at a time, and returns the path unchanged. A level
// that can't be made logs a warning "create dir error ..." and the walk goes on; the caller finds out
// when it uses the folder.
std::string EnsureDirChain(const std::string& path);

// The application-data folder + "/" + relative, created. When the application-data folder can't be
// determined the relative path is taken from the root ("/" + relative).
std::string GetAppDataSubdir(const std::string& relative);

// The path of a special folder, without creating it.
std::string GetSpecialFolder(platform::SpecialFolder folder);

// The output folder, created: the configured "output-dir", or else the default folder, which is never
// written into configure.ini. The default is desktop + "/Tarvoclipsqueeze" when the desktop or the
// documents folder exists, else home + "/Tarvoclipsqueeze".
std::string GetOutputDir();
// The same from the "output-dir" of a snapshot of the configuration.
std::string GetOutputDir(const ConfigSnapshot& config);

// The default output folder as above, not created.
std::string DefaultOutputDir();

// Whether path names an existing file that can be opened for reading (folders don't count).
bool FileExists(const std::string& path);
