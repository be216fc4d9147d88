/*
 * Drives the feedback dialog against a loopback feedback endpoint whose status, body and content
 * type each test can set. Each test queues its user actions with QueueModalAnswer before RunModal
 * starts the modal loop. RunModal's prompt callback records each outcome text, the class name of
 * its owner and whether that owner was hidden, instead of showing a box. The POST handler runs on
 * the server's thread, so the bodies it stores are guarded by lock_ and read through Bodies().
 * Parameterised suites cover the validation tips in the order they are checked and the prompt
 * chosen for each kind of server reply.
 */
#include "online/dialogs/FeedbackDialog.h"

#include <mutex>
#include <string>
#include <vector>

#include <QApplication>

#include "OnlineUiSupport.h"
#include "online/Feedback.h"
#include "ui/Button.h"
#include "ui/Edit.h"
#include "ui/RichEdit.h"

namespace {

// The feedback window over a feedback server that answers with reply_ and counts what it received.
class FeedbackDialogTest : public OnlineUiTest {
  protected:
    FeedbackDialogTest() {
        // The handler is registered before StartServer so the first request already finds it;
        // status_, reply_ and replyType_ are read on every request, so a test sets them before
        // calling Run.
        server.server().Post("/v1/feedback", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard guard(lock_);
            bodies_.push_back(req.body);
            res.status = status_;
            res.set_content(reply_, replyType_);
        });
        StartServer();
    }

    // Runs the dialog with fill as the user's part; the outcome prompts are recorded, not shown.
    int Run(const std::function<void(WindowImplBase&)>& fill) {
        // The answer has to be queued before RunModal, which blocks until the dialog closes; its
        // return value is 0 when the close button ends the dialog and 1 after a send, as the tests
        // below expect.
        QueueModalAnswer(fill);
        return FeedbackDialog::RunModal(nullptr, [this](WindowImplBase& owner, const QString& text) {
            prompts_.push_back(text.toStdString());
            promptOwners_.push_back(owner.GetWindowClassName().toStdString());
            // Read at the moment the prompt appears, which is how the outcome suite proves the
            // dialog is already hidden when its result is shown.
            ownerHidden_ = !owner.GetWidget()->isVisible();
        });
    }

    static void Fill(WindowImplBase& dialog, const char* content, const char* contact) {
        Find<CRichEditUI>(dialog, "feedbackContent")->SetText(QString::fromUtf8(content));
        Find<CEditUI>(dialog, "feedbackContact")->SetText(QString::fromUtf8(contact));
    }
    // The tip tests expect Activate to report true even when validation stops the send.
    static bool Send(WindowImplBase& dialog) { return Find<CButtonUI>(dialog, "feedbackBtn")->Activate(); }
    static std::string Tip(WindowImplBase& dialog) {
        return Find<CLabelUI>(dialog, "feedbackErrorTips")->GetText().toStdString();
    }

    std::vector<std::string> Bodies() {
        std::lock_guard guard(lock_);
        // Returns a copy, so callers never read bodies_ while the server thread may still append
        // to it.
        return bodies_;
    }

    std::mutex lock_;
    std::vector<std::string> bodies_;
    int status_ = 200;
    std::string reply_ = "{}";
    std::string replyType_ = "application/json";
    std::vector<std::string> prompts_;
    std::vector<std::string> promptOwners_;
    bool ownerHidden_ = false;
};

struct TipCase {
    const char* name;
    const char* content;
    const char* contact;
    // False means the fixture's signed-in user is signed out before the dialog opens.
    bool signedIn;
    const char* tip;
};

class FeedbackTipTest : public FeedbackDialogTest, public ::testing::WithParamInterface<TipCase> {};

// The first failing check names its tip; nothing is sent and the dialog stays open.
TEST_P(FeedbackTipTest, ShowsTheFirstTipAndSendsNothing) {
    const TipCase& row = GetParam();
    if (!row.signedIn) {
        AccountState::Instance().SignOut();
    }
    const int result = Run([&](WindowImplBase& dialog) {
        // An empty list means the skin supplied every control the dialog looks up, so a skin edit
        // that drops one fails here first.
        EXPECT_EQ(dialog.GetPaintManager().MissingControls(), std::vector<std::string>{});
        Fill(dialog, row.content, row.contact);
        EXPECT_TRUE(Send(dialog));
        // Lets queued UI work finish before the tip and the window's visibility are read.
        DrainEvents();
        EXPECT_EQ(Tip(dialog), row.tip);
        EXPECT_TRUE(dialog.GetWidget()->isVisible());
        // Closing with the close button is what makes RunModal return 0, checked below.
        Find<CButtonUI>(dialog, "closebtn")->Activate();
    });
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(Bodies().empty());
    EXPECT_TRUE(prompts_.empty());
}

// BothEmpty is signed in yet still gets the content tip, so the content check runs before the
// sign-in check; BlanksAreText shows that a single space counts as filled, so it passes both
// emptiness checks and stops at the sign-in tip.
INSTANTIATE_TEST_SUITE_P(
    Tips, FeedbackTipTest,
    ::testing::Values(TipCase{"BothEmpty", "", "", true, kFeedbackContentEmptyTip},
                      TipCase{"CommentEmpty", "", "qq 12345", false, kFeedbackContentEmptyTip},
                      TipCase{"ContactEmpty", "太慢了", "", false, kFeedbackContactEmptyTip},
                      TipCase{"NobodySignedIn", "太慢了", "qq 12345", false, kFeedbackSignInTip},
                      TipCase{"BlanksAreText", " ", " ", false, kFeedbackSignInTip}),
    [](const auto& info) { return std::string(info.param.name); });

// A later tip replaces the earlier one in the same line.
TEST_F(FeedbackDialogTest, TipsFollowTheChecksInOrder) {
    AccountState::Instance().SignOut();
    std::vector<std::string> tips;
    Run([&](WindowImplBase& dialog) {
        // No DrainEvents between sends: each tip is read straight after Send, so it must already
        // be set when Activate returns; the third pair fills both fields and, signed out, stops at
        // the sign-in tip.
        for (const auto& [content, contact] : std::vector<std::pair<const char*, const char*>>{
                 {"", ""}, {"意见", ""}, {"意见", "mail@example.com"}}) {
            Fill(dialog, content, contact);
            Send(dialog);
            tips.push_back(Tip(dialog));
        }
        Find<CButtonUI>(dialog, "closebtn")->Activate();
    });
    EXPECT_EQ(tips, (std::vector<std::string>{kFeedbackContentEmptyTip, kFeedbackContactEmptyTip,
                                              kFeedbackSignInTip}));
}

struct OutcomeCase {
    const char* name;
    int status;
    const char* reply;
    const char* type;
    const char* prompt;
};

class FeedbackOutcomeTest : public FeedbackDialogTest, public ::testing::WithParamInterface<OutcomeCase> {};

// A send hides the dialog, shows the server's outcome over it, and then closes it with 1.
TEST_P(FeedbackOutcomeTest, ShowsTheOutcomeOverTheHiddenDialogAndCloses) {
    const OutcomeCase& row = GetParam();
    status_ = row.status;
    reply_ = row.reply;
    replyType_ = row.type;
    const int result = Run([](WindowImplBase& dialog) {
        Fill(dialog, "压缩后画面模糊", "tester@example.com");
        Send(dialog);
    });
    // No button is pressed after the send, so the 1 comes from the dialog closing itself once the
    // outcome was shown.
    EXPECT_EQ(result, 1);
    EXPECT_EQ(prompts_, std::vector<std::string>{row.prompt});
    EXPECT_EQ(promptOwners_, std::vector<std::string>{"意见反馈"});
    EXPECT_TRUE(ownerHidden_);
    ASSERT_EQ(Bodies().size(), 1u);
    // The one request body must equal MakeFeedbackBody for the same two fields, which ties the
    // sent format to that helper.
    EXPECT_EQ(Bodies()[0], MakeFeedbackBody("压缩后画面模糊", "tester@example.com"));
}

// EmptyObjectIsAccepted shows a reply without ret counts as success, RetThree that another ret
// value gives the unknown-error text, and HtmlErrorPage and ServerError that a non-JSON body or a
// non-200 status gives the network-error text even when the body says ret 0.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, FeedbackOutcomeTest,
    ::testing::Values(
        OutcomeCase{"EmptyObjectIsAccepted", 200, "{}", "application/json", kFeedbackSentText},
        OutcomeCase{"RetZero", 200, "{\"ret\":0}", "application/json", kFeedbackSentText},
        OutcomeCase{"RetThree", 200, "{\"ret\":3}", "application/json", kFeedbackUnknownErrorText},
        OutcomeCase{"HtmlErrorPage", 200, "<html><body>Bad Gateway</body></html>", "text/html",
                    kFeedbackNetworkErrorText},
        OutcomeCase{"ServerError", 500, "{\"ret\":0}", "application/json", kFeedbackNetworkErrorText}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FeedbackDialogTest, ServerThatIsGoneIsANetworkError) {
    // StartServer has already written this server's address into configure.ini, so stopping it
    // leaves the dialog sending to a closed port.
    server.Stop();
    Run([](WindowImplBase& dialog) {
        Fill(dialog, "意见", "qq 1");
        Send(dialog);
    });
    EXPECT_EQ(prompts_, std::vector<std::string>{kFeedbackNetworkErrorText});
}

TEST_F(FeedbackDialogTest, HelpLinkOpensTheHelpPageAndTheDialogStaysOpen) {
    Run([&](WindowImplBase& dialog) {
        EXPECT_TRUE(Find<CButtonUI>(dialog, "contact-us")->Activate());
        DrainEvents();
        EXPECT_TRUE(dialog.GetWidget()->isVisible());
        Find<CButtonUI>(dialog, "closebtn")->Activate();
    });
    // The address starts with the loopback base URL because StartServer pointed the server keys
    // there.
    EXPECT_EQ(opener.opened, std::vector<std::string>{server.BaseUrl() + "/help/audio"});
}

TEST_F(FeedbackDialogTest, CommentFieldTakesTheKeyboardAfterOpening) {
    Run([](WindowImplBase& dialog) {
        auto* content = Find<CRichEditUI>(dialog, "feedbackContent");
        // Focus arrives only after the window's own events have run, hence the pumping; focus on a
        // child widget of the rich edit also counts.
        EXPECT_TRUE(PumpUntil([&] {
            QWidget* focus = QApplication::focusWidget();
            return focus && (focus == content || content->isAncestorOf(focus));
        }));
        Find<CButtonUI>(dialog, "closebtn")->Activate();
    });
}

}  // namespace
