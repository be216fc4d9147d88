#pragma once

#include <filesystem>
#include <string>

#include "platform/ChildReaper.h"

// The statistics agent's file name, beside the program's executable.
inline constexpr const char* kStatisticsAgentName = "TarvoDriveDS";

// The one argument the agent receives for a program start.
std::string StatisticsArgument(const std::string& installUuid);

// Starts the agent in agentDir with the start report and returns at once; a missing or unstartable
// agent is ignored. False when it did not start. reaper reaps the agent when it ends.
bool ReportStartup(const std::filesystem::path& agentDir, const std::string& installUuid,
                   platform::ChildReaper& reaper);

// ReportStartup with the agent beside the running executable.
bool ReportStartup(const std::string& installUuid, platform::ChildReaper& reaper);
