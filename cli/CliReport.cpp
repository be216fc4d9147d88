#include "cli/CliReport.h"

#include <json/json.h>

#include <algorithm>

#include "engine/FormatFileSize.h"
#include "engine/VideoResultText.h"

std::string ResultLine(const FileOutcome& outcome) {
    if (!outcome.finished) {
        return outcome.source + ": failed: " + outcome.error +
               (outcome.detail.empty() ? "" : " (" + outcome.detail + ")");
    }
    const auto text =
        MakeVideoResultText({outcome.output, outcome.sourceSize, outcome.resultSize, outcome.savingPercent});
    return outcome.source + " -> " + outcome.output + "  " + FormatFileSize(outcome.sourceSize) + " -> " +
           text.resultSize + "  saving " + text.saving +
           (outcome.warning.empty() ? "" : "  warning: " + outcome.warning);
}

std::string ResultsJson(const std::vector<FileOutcome>& outcomes) {
    Json::Value results(Json::arrayValue);
    for (const auto& outcome : outcomes) {
        Json::Value item(Json::objectValue);
        item["source"] = outcome.source;
        item["output"] = outcome.output;
        item["sourceSize"] = Json::Int64(outcome.sourceSize);
        item["resultSize"] = Json::Int64(outcome.resultSize);
        item["savingPercent"] = outcome.savingPercent;
        item["status"] = outcome.finished ? "finished" : "failed";
        item["error"] = outcome.error;
        item["detail"] = outcome.detail;
        item["warning"] = outcome.warning;
        results.append(item);
    }
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "  ";
    writer["emitUTF8"] = true;
    // Savings are shown with two decimals everywhere else too.
    writer["precision"] = 2;
    writer["precisionType"] = "decimal";
    return Json::writeString(writer, results) + "\n";
}

int ExitCodeFor(const std::vector<FileOutcome>& outcomes) {
    return std::all_of(outcomes.begin(), outcomes.end(), [](const FileOutcome& o) { return o.finished; }) ? 0
                                                                                                          : 1;
}
