/*
 * Formats each file's outcome two ways, as a plain text line and as one JSON array, and derives
 * the exit code from them. Text lines pass names through EscapeForLine, and JSON passes every text
 * through ReplaceInvalidUtf8.
 */
#include "cli/CliReport.h"

#include <json/json.h>

#include <algorithm>

#include "cli/OutputText.h"
#include "engine/FormatFileSize.h"
#include "engine/VideoResultText.h"

namespace {

// A name as JSON text, and beside it under "<key>Bytes" its exact bytes when it is not UTF-8.
void PutName(Json::Value& item, const std::string& key, const std::string& name) {
    // The key always gets readable text. The percent-escaped bytes are added only when the name is
    // not valid UTF-8, so the exact name can be recovered.
    item[key] = ReplaceInvalidUtf8(name);
    if (!IsValidUtf8(name)) {
        item[key + "Bytes"] = PercentEscapedBytes(name);
    }
}

}  // namespace

std::string ResultLine(const FileOutcome& outcome) {
    const std::string source = EscapeForLine(outcome.source);
    if (!outcome.finished) {
        // A failed outcome shows only its error and, if present, its detail; sizes are not
        // printed.
        return source + ": failed: " + EscapeForLine(outcome.error) +
               (outcome.detail.empty() ? "" : " (" + EscapeForLine(outcome.detail) + ")");
    }
    const auto text =
        MakeVideoResultText({outcome.output, outcome.sourceSize, outcome.resultSize, outcome.savingPercent});
    return source + " -> " + EscapeForLine(outcome.output) + "  " + FormatFileSize(outcome.sourceSize) +
           " -> " + text.resultSize + "  saving " + text.saving +
           (outcome.warning.empty() ? "" : "  warning: " + EscapeForLine(outcome.warning));
}

std::string ResultsJson(const std::vector<FileOutcome>& outcomes) {
    Json::Value results(Json::arrayValue);
    for (const auto& outcome : outcomes) {
        Json::Value item(Json::objectValue);
        PutName(item, "source", outcome.source);
        PutName(item, "output", outcome.output);
        item["sourceSize"] = Json::Int64(outcome.sourceSize);
        item["resultSize"] = Json::Int64(outcome.resultSize);
        item["savingPercent"] = outcome.savingPercent;
        item["status"] = outcome.finished ? "finished" : "failed";
        item["error"] = ReplaceInvalidUtf8(outcome.error);
        item["detail"] = ReplaceInvalidUtf8(outcome.detail);
        item["warning"] = ReplaceInvalidUtf8(outcome.warning);
        results.append(item);
    }
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "  ";
    writer["emitUTF8"] = true;
    // Savings are shown with two decimals everywhere else too.
    writer["precision"] = 2;
    // With "decimal", the precision counts digits after the point, so 73.3333 is written as 73.33.
    writer["precisionType"] = "decimal";
    return Json::writeString(writer, results) + "\n";
}

int ExitCodeFor(const std::vector<FileOutcome>& outcomes) {
    // An empty list gives 0, because all_of is true on an empty range.
    return std::all_of(outcomes.begin(), outcomes.end(), [](const FileOutcome& o) { return o.finished; }) ? 0
                                                                                                          : 1;
}
