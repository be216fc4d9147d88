#pragma once

#include <string>

// The desktop program's diagnostics: every line goes to its log file
// ("<application data>/Tarvo Software/Tarvoclipsqueeze/Log/Tarvoclipsqueeze.log") and to standard
// error, and error lines are also handed to glog, which the program leaves to its defaults.
// A log file that has grown past a megabyte is moved aside to "Tarvoclipsqueeze.log.1" first.
// Returns the log file's path.
std::string StartProgramLog();
