#pragma once

#include <string>
#include <string_view>

#include "uuidtool/InstallIdentifier.h"

// The product word of a command line: every argument after the program name, joined by blanks.
std::string ProductWordFromArguments(int argc, const char* const* argv);

// Gives the installation its identifier and stores it in the product key and the maker key (32-bit
// registry view) and in <application data>/TvInformation/Information.txt. An identifier already in the
// product key or in the file is kept; an existing maker value is never changed. An empty product word
// touches nothing. Failures are skipped silently; the result is the exit code, always 0.
int RunIdentityTool(std::string_view productWord, const IdentifierSources& sources = {});
