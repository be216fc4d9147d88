#pragma once

#include <optional>
#include <string>

#include "platform/Result.h"

// Who asked for the check: the silent check at start-up or the tray menu's "upgrade" item.
enum class UpdateCheckKind { Startup, Menu };

// What the window side shows when a check has decided.
enum class UpdatePrompt {
    None,            // nothing: the check ends silently
    NetworkError,    // prompt box kNetworkErrorText, modeless, owned by the main window
    NoNewVersion,    // prompt box kNoNewVersionText, modal, without owner
    OptionalUpdate,  // the upgrade prompt with confirm and cancel
    ForcedUpdate,    // the upgrade prompt with confirm only
};

// The release the server offers, as the upgrade prompt and the download need it.
struct UpdateOffer {
    std::string version;
    std::string md5;
    int update = 0;  // nonzero: forced (no cancel; cancelling the download ends the program)
    std::string information;
    std::string installerUrl;
};

struct UpdateDecision {
    UpdatePrompt prompt = UpdatePrompt::None;
    std::string text;   // the prompt box's text, or the release notes of an update prompt
    UpdateOffer offer;  // for OptionalUpdate and ForcedUpdate
};

// The start-up check's memory of the optional version it already offered: keys `remind` and `version`.
struct RememberedPrompt {
    int remind = 0;
    std::string version;
};

struct UpdateEvaluation {
    UpdateDecision decision;
    std::optional<RememberedPrompt> remember;  // to be written before the prompt shows
};

// The decision for a fetch of the version file (HttpClient::Get's result): any failure to fetch it is a
// network error. Only the start-up check uses and changes the remembered prompt; a forced update
// (`update` 1) is offered at every start and remembers nothing.
UpdateEvaluation DecideUpdate(UpdateCheckKind kind, const Result<std::string>& versionFile,
                              const RememberedPrompt& remembered, const std::string& installerUrl);
