/*
 * Runs one update check from start to end: it fetches the version file, passes the fetch to
 * DecideUpdate with the remembered prompt, logs any offered release and saves whatever the
 * decision asks to remember.
 */
#include "online/UpdateCheck.h"

#include "online/HttpClient.h"
#include "online/ServerAddress.h"
#include "platform/Log.h"
#include "settings/ConfigKeys.h"

UpdateDecision CheckForUpdate(UpdateCheckKind kind, std::stop_token stop) {
    const Result<std::string> fetched = HttpClient::Instance()->Get(VersionFileUrl(), stop);
    RememberedPrompt remembered;
    // Only the start-up check reads the remembered prompt. The menu check passes an empty one,
    // which DecideUpdate does not consult for that kind.
    if (kind == UpdateCheckKind::Startup) {
        remembered = RememberedPrompt{ReadInt(kRemind), ReadString(kVersion)};
    }
    UpdateEvaluation evaluation = DecideUpdate(kind, fetched, remembered, InstallerUrl());
    const UpdateOffer& offer = evaluation.decision.offer;
    if (evaluation.decision.prompt != UpdatePrompt::None && !offer.version.empty()) {
        platform::LogInfo("version:%s\nupdate:%d\ninformation:%s\n", offer.version.c_str(), offer.update,
                          offer.information.c_str());
    }
    // The memory is written before returning, so the prompt about to be shown is already
    // remembered at the next start.
    if (evaluation.remember) {
        WriteInt(kRemind, evaluation.remember->remind);
        WriteString(kVersion, evaluation.remember->version);
    }
    return evaluation.decision;
}
