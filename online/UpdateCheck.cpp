#include "online/UpdateCheck.h"

#include <cstdio>

#include "online/HttpClient.h"
#include "online/OnlineMessages.h"
#include "online/ProductInfo.h"
#include "online/ServerAddress.h"
#include "online/VersionFile.h"
#include "settings/ConfigKeys.h"

namespace {

UpdateDecision MenuOnly(UpdateCheckKind kind, UpdatePrompt prompt, const char* text) {
    if (kind != UpdateCheckKind::Menu) {
        return {};
    }
    return UpdateDecision{prompt, text, {}};
}

}  // namespace

UpdateEvaluation DecideUpdate(UpdateCheckKind kind, int fetchResult, const std::string& body,
                              const RememberedPrompt& remembered, const std::string& installerUrl) {
    if (fetchResult != 0) {
        return {MenuOnly(kind, UpdatePrompt::NetworkError, kNetworkErrorText), std::nullopt};
    }
    const std::optional<VersionFile> file = ParseVersionFile(body);
    if (!file) {
        return {};
    }
    const VersionTriple offered = *ParseVersion(file->version);
    const VersionTriple installed = *ParseVersion(kProductVersion);
    if (!IsNewerVersion(offered, installed)) {
        return {MenuOnly(kind, UpdatePrompt::NoNewVersion, kNoNewVersionText), std::nullopt};
    }
    UpdateEvaluation evaluation;
    if (kind == UpdateCheckKind::Startup && file->update != 1) {
        if (remembered.remind == 1 && remembered.version == file->version) {
            return {};
        }
        evaluation.remember = RememberedPrompt{1, file->version};
    }
    const UpdatePrompt prompt = file->update != 0 ? UpdatePrompt::ForcedUpdate : UpdatePrompt::OptionalUpdate;
    evaluation.decision =
        UpdateDecision{prompt, file->information,
                       UpdateOffer{file->version, file->md5, file->update, file->information, installerUrl}};
    return evaluation;
}

UpdateDecision CheckForUpdate(UpdateCheckKind kind) {
    std::string body;
    const int fetched = HttpClient::Instance()->Get(VersionFileUrl(), body);
    RememberedPrompt remembered;
    if (kind == UpdateCheckKind::Startup) {
        remembered = RememberedPrompt{ReadInt(kRemind), ReadString(kVersion)};
    }
    UpdateEvaluation evaluation = DecideUpdate(kind, fetched, body, remembered, InstallerUrl());
    const UpdateOffer& offer = evaluation.decision.offer;
    if (evaluation.decision.prompt != UpdatePrompt::None && !offer.version.empty()) {
        std::printf("version:%s\nupdate:%d\ninformation:%s\n", offer.version.c_str(), offer.update,
                    offer.information.c_str());
    }
    if (evaluation.remember) {
        WriteInt(kRemind, evaluation.remember->remind);
        WriteString(kVersion, evaluation.remember->version);
    }
    return evaluation.decision;
}
