/*
 * Checks the feedback path from validation to submission: the tip chosen before sending, the JSON
 * document built from the comment and contact, the reading of a server reply into one of three
 * outcome texts, and SubmitFeedback posting to a loopback server. The SubmitFeedbackTest fixture
 * writes the loopback base into the feedback-server setting, so SubmitFeedback's URL resolves to
 * that server. The status, reply and content type are shared between the test thread and the
 * server thread under one mutex. Answer must therefore be called before each SubmitFeedback it
 * applies to, and received_ is read only under the lock. The server-address tests check the
 * built-in bases, and check that configured bases lose trailing slashes before paths are added.
 */
#include "online/Feedback.h"

#include <mutex>
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <json/json.h>
#include <pwd.h>
#include <unistd.h>

#include "LoopbackServer.h"
#include "online/AccountState.h"
#include "online/ServerAddress.h"
#include "settings/ConfigKeys.h"
#include "support/TempDir.h"

namespace {

// One row of the validation table; tip is nullopt when the inputs are accepted and no tip is
// shown.
struct TipCase {
    const char* content;
    const char* contact;
    const char* user;
    std::optional<std::string> tip;
};

TEST(FeedbackValidationTip, ChecksCommentThenContactThenAccount) {
    // The rows fix the check order. An empty comment wins even when contact and user are present.
    // An empty contact wins over a missing account. The sign-in tip appears only once both texts
    // are given. Text made only of spaces passes both text checks, so nothing is trimmed.
    const TipCase cases[] = {
        {"", "", "", kFeedbackContentEmptyTip},
        {"", "qq 123", "alice", kFeedbackContentEmptyTip},
        {"太慢了", "", "alice", kFeedbackContactEmptyTip},
        {"太慢了", "", "", kFeedbackContactEmptyTip},
        {"太慢了", "qq 123", "", kFeedbackSignInTip},
        {"   ", " ", "alice", std::nullopt},  // blanks are text
        {"太慢了", "qq 123", "alice", std::nullopt},
    };
    for (const TipCase& row : cases) {
        // An empty user name gives an account that fails the sign-in check, which is what selects
        // the sign-in tip in the fifth row.
        const AccountState account(row.user);
        // The streamed fields name the failing row in the test output.
        EXPECT_EQ(FeedbackValidationTip(row.content, row.contact, account), row.tip)
            << row.content << "|" << row.contact << "|" << row.user;
    }
}

// The login name comes from LOGNAME, then from USER, then from the password database entry for the
// real user id. A variable set to an empty string counts as unset.
TEST(AccountState, IsTheSessionLoginUntilSignOut) {
    {
        ScopedEnv logname("LOGNAME", "alice");
        EXPECT_EQ(AccountState::SessionLoginName(), "alice");
    }
    {
        ScopedEnv logname("LOGNAME", "");
        ScopedEnv user("USER", "bob");
        EXPECT_EQ(AccountState::SessionLoginName(), "bob");
    }
    {
        // Neither set (a service, a timer): the account's name from the password database.
        ScopedEnv logname("LOGNAME", "");
        ScopedEnv user("USER", "");
        // getpwuid can return null, so the assertion ends the block before pw_name is read.
        const passwd* self = getpwuid(getuid());
        ASSERT_NE(self, nullptr);
        EXPECT_EQ(AccountState::SessionLoginName(), self->pw_name);
        EXPECT_NE(AccountState::SessionLoginName(), "");
    }
    AccountState account("alice");
    // Signing out clears the user id to an empty string.
    account.SignOut();
    EXPECT_EQ(account.UserId(), "");
    // Instance returns the same object on every call.
    EXPECT_EQ(&AccountState::Instance(), &AccountState::Instance());
}

TEST(MakeFeedbackBody, IsAStyledObjectInKeyOrder) {
    // The body is styled JSON with three-space indents, keys in alphabetical order (contact before
    // content) and a final newline. Any change to the writer's settings fails this exact
    // comparison.
    EXPECT_EQ(MakeFeedbackBody("too slow", "mail@example.com"),
              "{\n   \"contact\" : \"mail@example.com\",\n   \"content\" : \"too slow\"\n}\n");
    // Whatever the text holds, the server reads back the same UTF-8.
    Json::Value parsed;
    // Quotes, a newline, non-ASCII text and a lone backslash must survive escaping and parse back
    // unchanged.
    ASSERT_TRUE(Json::Reader().parse(MakeFeedbackBody("压缩后 \"画面\"\n模糊", "\\"), parsed));
    EXPECT_EQ(parsed["content"].asString(), "压缩后 \"画面\"\n模糊");
    EXPECT_EQ(parsed["contact"].asString(), "\\");
}

TEST(FeedbackOutcome, ReadsTheReply) {
    // A JSON object with no ret member, or with ret exactly the integer 0, reads as sent. A ret
    // that is a string, an array or a number out of integer range, such as 1e20, is an unknown
    // error. So is any JSON value that is not an object. An empty or non-JSON body is a network
    // error.
    const std::pair<const char*, const char*> cases[] = {
        {"{}", kFeedbackSentText},
        {"{\"ret\":0}", kFeedbackSentText},
        {"{\"ret\":0,\"msg\":\"ok\"}", kFeedbackSentText},
        {"{\"ret\":3}", kFeedbackUnknownErrorText},
        {"{\"ret\":-1}", kFeedbackUnknownErrorText},
        {"{\"ret\":\"0\"}", kFeedbackUnknownErrorText},
        {"{\"ret\":[0]}", kFeedbackUnknownErrorText},
        {"{\"ret\":1e20}", kFeedbackUnknownErrorText},
        {"[]", kFeedbackUnknownErrorText},
        {"0", kFeedbackUnknownErrorText},
        {"\"ok\"", kFeedbackUnknownErrorText},
        {"", kFeedbackNetworkErrorText},
        {"<html><body>502 Bad Gateway</body></html>", kFeedbackNetworkErrorText},
    };
    for (const auto& [reply, outcome] : cases) {
        EXPECT_EQ(FeedbackOutcome(reply), outcome) << reply;
    }
}

// A feedback server on loopback, configured as "feedback-server".
class SubmitFeedbackTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The handler runs on the server thread. It records the body and reads the current answer
        // under lock_, because Answer writes those fields from the test thread.
        loopback_.server().Post("/v1/feedback", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard guard(lock_);
            received_ = req.body;
            res.status = status_;
            res.set_content(reply_, contentType_);
        });
        loopback_.Start();
        // Points the feedback-server setting at this server.
        ASSERT_TRUE(WriteString(kFeedbackServer, loopback_.BaseUrl()));
    }

    // Sets the reply for the next request.
    void Answer(int status, const std::string& reply, const std::string& contentType = "application/json") {
        std::lock_guard guard(lock_);
        status_ = status;
        reply_ = reply;
        contentType_ = contentType;
    }

    TempAccount account_;
    LoopbackServer loopback_;
    std::mutex lock_;
    // Each submit is answered with this status, 200 until Answer changes it.
    int status_ = 200;
    std::string reply_;
    std::string contentType_;
    // The last body posted; each request overwrites it.
    std::string received_;
};

TEST_F(SubmitFeedbackTest, PostsTheDocumentAndReportsTheOutcome) {
    struct Row {
        int status;
        const char* reply;
        const char* contentType;
        const char* outcome;
    };
    // An error status gives the network text even when the body reads as success, and an empty 200
    // reply is a network error too. The outcome therefore depends on the status first and the body
    // second.
    const Row rows[] = {
        {200, "{}", "application/json", kFeedbackSentText},
        {200, "{\"ret\":3}", "application/json", kFeedbackUnknownErrorText},
        {200, "[1]", "application/json", kFeedbackUnknownErrorText},
        {500, "<html><body>Internal Server Error</body></html>", "text/html", kFeedbackNetworkErrorText},
        {503, "{\"ret\":0}", "application/json",
         kFeedbackNetworkErrorText},  // failed, whatever the body says
        {200, "", "application/json", kFeedbackNetworkErrorText},
    };
    for (const Row& row : rows) {
        Answer(row.status, row.reply, row.contentType);
        EXPECT_EQ(SubmitFeedback("界面很好", "qq 10001"), row.outcome) << row.status << " " << row.reply;
    }
    // The server thread wrote received_, so it is read under the lock. Every row posted the same
    // text, so the last body stands for all of them.
    std::lock_guard guard(lock_);
    EXPECT_EQ(received_, MakeFeedbackBody("界面很好", "qq 10001"));
}

TEST_F(SubmitFeedbackTest, UnreachableServerIsANetworkError) {
    // With the server stopped the connection is refused, which SubmitFeedback reports with the
    // same text as an unreadable reply.
    loopback_.Stop();
    EXPECT_EQ(SubmitFeedback("内容", "联系"), kFeedbackNetworkErrorText);
}

TEST(ServerAddress, ConfiguredBasesOrTheBuiltInOnes) {
    TempAccount account;
    // With nothing written, the built-in bases apply, and the feedback and help pages share the
    // feedback base.
    EXPECT_EQ(UpdateServerBase(), kDefaultUpdateServer);
    EXPECT_EQ(FeedbackUrl(), std::string(kDefaultFeedbackServer) + "/v1/feedback");
    EXPECT_EQ(HelpPageUrl(), std::string(kDefaultFeedbackServer) + "/help/audio");
    ASSERT_TRUE(WriteString(kUpdateServer, "http://127.0.0.1:8080//"));
    ASSERT_TRUE(WriteString(kFeedbackServer, "http://127.0.0.1:8081"));
    ASSERT_TRUE(WriteString(kHomePageServer, "http://127.0.0.1:8082/"));
    // Every trailing slash is removed, so "8080//" becomes "8080" before paths are appended.
    EXPECT_EQ(UpdateServerBase(), "http://127.0.0.1:8080");
    EXPECT_EQ(FeedbackUrl(), "http://127.0.0.1:8081/v1/feedback");
    EXPECT_EQ(HomePageServerBase(), "http://127.0.0.1:8082");
    // The version file URL ends in a timestamp that changes per call, so only its prefix is
    // compared.
    EXPECT_TRUE(VersionFileUrl().starts_with(
        "http://127.0.0.1:8080/file/Channel/clipsqueeze/newversion.htm?timestamp="));
}

TEST(ServerAddress, ProductWebPageCarriesTimeVersionAndIdentifier) {
    TempAccount account;
    ASSERT_TRUE(WriteString(kHomePageServer, "http://127.0.0.1:8082"));
    const std::string url = ProductWebPageUrl("Zm9vpl_YmFyvi_=");
    const std::string prefix = "http://127.0.0.1:8082/clipsqueeze?timestamp=";
    ASSERT_TRUE(url.starts_with(prefix)) << url;
    // The timestamp varies, so the digits after the prefix are skipped, and at least one digit
    // must be there. The rest is the fixed version and the identifier, unchanged because every
    // character in it is unreserved or '='.
    const size_t digits = url.find_first_not_of("0123456789", prefix.size());
    EXPECT_GT(digits, prefix.size());
    EXPECT_EQ(url.substr(digits), "&version=1.0.1720.0&uuid=Zm9vpl_YmFyvi_=");
}

TEST(EscapeQueryValue, KeepsTheIdentifierReadableByTheServer) {
    // Unreserved characters and '=' pass through. A backslash, '&', '#' and a space become
    // uppercase percent codes; a space, for example, becomes %20. An empty value stays empty.
    EXPECT_EQ(EscapeQueryValue("AZaz09-._~="), "AZaz09-._~=");
    EXPECT_EQ(EscapeQueryValue("a\\\\b&c#d e"), "a%5C%5Cb%26c%23d%20e");
    EXPECT_EQ(EscapeQueryValue(""), "");
}

}  // namespace
