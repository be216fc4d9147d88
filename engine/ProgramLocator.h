#pragma once

#include <optional>
#include <string>

// A helper program called name: the one in the folder of the running executable, else the first on PATH;
// nullopt when there is neither.
std::optional<std::string> FindProgram(const std::string& name);
