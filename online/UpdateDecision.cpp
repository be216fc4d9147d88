/*
 * Turns a fetched version file into what the window shows and what the start-up check remembers.
 * The two informational prompts go only to the menu check, so the start-up check stays silent on a
 * failed fetch or an unchanged version. A newer version is offered, and the start-up check offers
 * an optional one only once per version.
 */
#include "online/UpdateDecision.h"

#include "online/OnlineMessages.h"
#include "online/ProductInfo.h"
#include "online/VersionFile.h"

namespace {

// A start-up check gets the default decision, whose prompt is None.
UpdateDecision MenuOnly(UpdateCheckKind kind, UpdatePrompt prompt, const char* text) {
    if (kind != UpdateCheckKind::Menu) {
        return {};
    }
    return UpdateDecision{prompt, text, {}};
}

}  // namespace

UpdateEvaluation DecideUpdate(UpdateCheckKind kind, const Result<std::string>& versionFile,
                              const RememberedPrompt& remembered, const std::string& installerUrl) {
    if (!versionFile) {
        return {MenuOnly(kind, UpdatePrompt::NetworkError, kNetworkErrorText), std::nullopt};
    }
    const std::optional<VersionFile> file = ParseVersionFile(*versionFile);
    if (!file) {
        // A version file that cannot be parsed ends every check silently, the menu's included.
        return {};
    }
    const VersionTriple offered = *ParseVersion(file->version);
    const VersionTriple installed = *ParseVersion(kProductVersion);
    if (!IsNewerVersion(offered, installed)) {
        return {MenuOnly(kind, UpdatePrompt::NoNewVersion, kNoNewVersionText), std::nullopt};
    }
    UpdateEvaluation evaluation;
    // Only update equal to 1 skips the memory and so appears at every start; any other value, 0 or
    // 2 for example, goes through it.
    if (kind == UpdateCheckKind::Startup && file->update != 1) {
        // For example, a remembered {1, "1.0.1800.0"} with a file still offering 1.0.1800.0 stays
        // silent, while a file offering 1.0.1900.0 is shown and remembered as {1, "1.0.1900.0"}.
        if (remembered.remind == 1 && remembered.version == file->version) {
            return {};
        }
        evaluation.remember = RememberedPrompt{1, file->version};
    }
    // Any nonzero update gives the forced prompt, so a value of 2 is forced here yet remembered
    // like an optional one at start-up.
    const UpdatePrompt prompt = file->update != 0 ? UpdatePrompt::ForcedUpdate : UpdatePrompt::OptionalUpdate;
    evaluation.decision =
        UpdateDecision{prompt, file->information,
                       UpdateOffer{file->version, file->md5, file->update, file->information, installerUrl}};
    return evaluation;
}
