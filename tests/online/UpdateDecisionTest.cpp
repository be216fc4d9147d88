/*
 * Drives DecideUpdate directly with a prepared fetch result, a remembered prompt and an installer
 * URL, without any network or configuration. Each table row gives the check kind, the fetch
 * outcome and body, what was remembered before, the expected prompt and the version the check
 * should ask to remember, if any. Fetched turns the first two into the Result shape that
 * HttpClient::Get produces, and the loop checks the prompt and the remember decision together. Two
 * smaller tests check the texts that menu prompts carry and the fields copied into an offer.
 */
#include "online/UpdateDecision.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "online/OnlineMessages.h"

namespace {

// Only the version and the update flag vary between rows; md5 and information are fixed.
std::string VersionFileBody(const std::string& version, int update) {
    return R"({"version":")" + version + R"(","md5":"0123456789abcdef0123456789abcdef","update":)" +
           std::to_string(update) + R"(,"information":"新版本说明"})";
}

struct DecisionCase {
    const char* name;
    UpdateCheckKind kind;
    // 0 means the fetch succeeded with body; any other value becomes the failure code.
    int fetchResult;
    std::string body;
    // The remind flag and version read before the check; {} holds no remembered version.
    RememberedPrompt remembered;
    UpdatePrompt prompt;
    std::optional<std::string> rememberVersion;  // what the check writes before the prompt
};

constexpr auto kStartup = UpdateCheckKind::Startup;
constexpr auto kMenu = UpdateCheckKind::Menu;

// The fetch as HttpClient::Get gives it: the body when fetchResult is 0, else a failure with that code.
Result<std::string> Fetched(int fetchResult, const std::string& body) {
    if (fetchResult != 0) {
        return Fail(fetchResult, "network down");
    }
    return body;
}

TEST(DecideUpdate, FollowsTheCheckRules) {
    // Rows of note: a network failure is silent at start-up but an error from the menu; an
    // unreadable body is silent in both kinds; 1.0.1720.9 counts as the same release; an optional
    // update already offered is silent only at start-up; remembered versions are compared as text,
    // so 1.0.1721 differs from 1.0.1721.0; update 1 is never remembered, while update 2 is
    // remembered like an optional update.
    const DecisionCase cases[] = {
        {"startup, network down", kStartup, -1, "", {}, UpdatePrompt::None, {}},
        {"menu, network down", kMenu, -1, "", {}, UpdatePrompt::NetworkError, {}},
        {"menu, no transfer handle", kMenu, 2, "", {}, UpdatePrompt::NetworkError, {}},
        {"startup, not JSON", kStartup, 0, "<html></html>", {}, UpdatePrompt::None, {}},
        {"menu, not JSON", kMenu, 0, "<html></html>", {}, UpdatePrompt::None, {}},
        {"menu, short version", kMenu, 0, VersionFileBody("1.1", 0), {}, UpdatePrompt::None, {}},
        {"startup, same release", kStartup, 0, VersionFileBody("1.0.1720.9", 0), {}, UpdatePrompt::None, {}},
        {"menu, same release",
         kMenu,
         0,
         VersionFileBody("1.0.1720.9", 0),
         {},
         UpdatePrompt::NoNewVersion,
         {}},
        {"menu, older", kMenu, 0, VersionFileBody("0.9.9999", 0), {}, UpdatePrompt::NoNewVersion, {}},
        {"startup, optional, first time",
         kStartup,
         0,
         VersionFileBody("1.0.1721.0", 0),
         {},
         UpdatePrompt::OptionalUpdate,
         "1.0.1721.0"},
        {"startup, optional, already offered",
         kStartup,
         0,
         VersionFileBody("1.0.1721.0", 0),
         {1, "1.0.1721.0"},
         UpdatePrompt::None,
         {}},
        {"menu, optional, already offered at start-up",
         kMenu,
         0,
         VersionFileBody("1.0.1721.0", 0),
         {1, "1.0.1721.0"},
         UpdatePrompt::OptionalUpdate,
         {}},
        {"startup, optional, another release",
         kStartup,
         0,
         VersionFileBody("2.0.0", 0),
         {1, "1.0.1721.0"},
         UpdatePrompt::OptionalUpdate,
         "2.0.0"},
        {"startup, remembered without remind",
         kStartup,
         0,
         VersionFileBody("1.0.1721.0", 0),
         {0, "1.0.1721.0"},
         UpdatePrompt::OptionalUpdate,
         "1.0.1721.0"},
        {"startup, remembered text differs",
         kStartup,
         0,
         VersionFileBody("1.0.1721", 0),
         {1, "1.0.1721.0"},
         UpdatePrompt::OptionalUpdate,
         "1.0.1721"},
        {"startup, forced, already offered",
         kStartup,
         0,
         VersionFileBody("1.0.1721.0", 1),
         {1, "1.0.1721.0"},
         UpdatePrompt::ForcedUpdate,
         {}},
        {"startup, forced, first time",
         kStartup,
         0,
         VersionFileBody("1.0.1721.0", 1),
         {},
         UpdatePrompt::ForcedUpdate,
         {}},
        {"startup, update 2, first time",
         kStartup,
         0,
         VersionFileBody("1.0.1721.0", 2),
         {},
         UpdatePrompt::ForcedUpdate,
         "1.0.1721.0"},
        {"startup, update 2, already offered",
         kStartup,
         0,
         VersionFileBody("1.0.1721.0", 2),
         {1, "1.0.1721.0"},
         UpdatePrompt::None,
         {}},
        {"menu, update 2",
         kMenu,
         0,
         VersionFileBody("1.0.1721.0", 2),
         {1, "1.0.1721.0"},
         UpdatePrompt::ForcedUpdate,
         {}},
    };
    for (const DecisionCase& row : cases) {
        const UpdateEvaluation result =
            DecideUpdate(row.kind, Fetched(row.fetchResult, row.body), row.remembered, "url");
        EXPECT_EQ(result.decision.prompt, row.prompt) << row.name;
        // ASSERT leaves the test at the first mismatch, so rememberVersion is dereferenced below
        // only when it holds a value.
        ASSERT_EQ(result.remember.has_value(), row.rememberVersion.has_value()) << row.name;
        if (result.remember) {
            // Whatever is remembered is always stored with remind 1.
            EXPECT_EQ(result.remember->remind, 1) << row.name;
            EXPECT_EQ(result.remember->version, *row.rememberVersion) << row.name;
        }
    }
}

TEST(DecideUpdate, MenuPromptsCarryTheirTexts) {
    EXPECT_EQ(DecideUpdate(kMenu, Fetched(-1, ""), {}, "url").decision.text, kNetworkErrorText);
    // A plain string converts to a successful fetch result; 1.0.1720.0 is not newer, so the menu
    // reports that there is no new version.
    EXPECT_EQ(DecideUpdate(kMenu, VersionFileBody("1.0.1720.0", 0), {}, "url").decision.text,
              kNoNewVersionText);
}

TEST(DecideUpdate, AnOfferCarriesWhatThePromptAndTheDownloadNeed) {
    // The URL passes into the offer unchanged, while text, version, md5 and update come from the
    // body.
    const UpdateDecision decision = DecideUpdate(kMenu, VersionFileBody("1.0.1721.0", 2), {},
                                                 "http://host/TarvoclipsqueezeSetup.exe?skq=3")
                                        .decision;
    EXPECT_EQ(decision.text, "新版本说明");
    EXPECT_EQ(decision.offer.version, "1.0.1721.0");
    EXPECT_EQ(decision.offer.md5, "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(decision.offer.update, 2);
    EXPECT_EQ(decision.offer.installerUrl, "http://host/TarvoclipsqueezeSetup.exe?skq=3");
}

}  // namespace
