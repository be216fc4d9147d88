#include "online/StartupReport.h"

#include "online/DetachedProcess.h"
#include "online/ProductInfo.h"

std::string StatisticsArgument(const std::string& installUuid) {
    return std::string("101|100001|XaDk|") + installUuid + "|" + kProductVersion + "|" + kProductWord + "||" +
           kProductVersion;
}

bool ReportStartup(const std::filesystem::path& agentDir, const std::string& installUuid) {
    return StartDetached(agentDir / kStatisticsAgentName, {StatisticsArgument(installUuid)});
}
