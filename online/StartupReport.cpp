/*
 * Reports a program start by launching the statistics agent detached, with one pipe-separated
 * argument that carries the installation identifier, the product version and the product word.
 */
#include "online/StartupReport.h"

#include "online/DetachedProcess.h"
#include "online/ProductInfo.h"
#include "platform/ExecutablePath.h"

std::string StatisticsArgument(const std::string& installUuid) {
    // The identifier is inserted as given, without escaping, and an empty field comes before the
    // final version.
    return std::string("101|100001|XaDk|") + installUuid + "|" + kProductVersion + "|" + kProductWord + "||" +
           kProductVersion;
}

bool ReportStartup(const std::filesystem::path& agentDir, const std::string& installUuid,
                   platform::ChildReaper& reaper) {
    // An empty folder starts nothing and returns false, instead of looking for the agent by a bare
    // relative name.
    if (agentDir.empty()) {
        return false;
    }
    return StartDetached(agentDir / kStatisticsAgentName, {StatisticsArgument(installUuid)}, reaper);
}

bool ReportStartup(const std::string& installUuid, platform::ChildReaper& reaper) {
    return ReportStartup(platform::ExecutableDir(), installUuid, reaper);
}
