/*
 * Runs the real main window against a loopback server that serves a settable version file and
 * accepts feedback, checking the product page, the feedback entry, the menu and start-up update
 * checks and the download failure notices. Each test queues answers for the modal windows it
 * expects with QueueModalAnswer before the action that opens them, then pumps events until a
 * visible effect appears. Settings are written and read back through WriteInt, WriteString,
 * ReadInt and ReadString, and ConfigText snapshots the whole file to prove a path leaves it
 * untouched. The fixture's destructor closes owned windows before the main window.
 */
#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>

#include <QApplication>

#include "OnlineUiSupport.h"
#include "app/MainMessages.h"
#include "app/MainWnd.h"
#include "online/Feedback.h"
#include "online/OnlineMessages.h"
#include "online/OnlineTestSupport.h"
#include "online/ServerAddress.h"
#include "ui/Button.h"
#include "ui/Edit.h"
#include "ui/RichEdit.h"

namespace {

// The path the update check requests; its handler below counts each request.
constexpr const char* kVersionFilePath = "/file/Channel/clipsqueeze/newversion.htm";
constexpr const char* kOfferedVersion = "1.0.1721.0";

// Builds a version file in JSON, e.g. VersionFile("1.0.1721.0", 1) gives
// {"version":"1.0.1721.0","md5":" then 32 'a' characters, then ","update":1,"information":...};
// the update value picks the kind of prompt the tests expect.
std::string VersionFile(const char* version, int update) {
    return std::string("{\"version\":\"") + version + "\",\"md5\":\"" + std::string(32, 'a') +
           "\",\"update\":" + std::to_string(update) + ",\"information\":\"更快的压缩\"}";
}

// The main window over a server whose version file is versionFile_ (404 while empty), with everything
// else it asks for missing.
class MainWndOnlineTest : public OnlineUiTest {
  protected:
    MainWndOnlineTest() {
        server.server().Get(kVersionFilePath, [this](const httplib::Request&, httplib::Response& res) {
            // Counted outside the lock because versionRequests_ is atomic; tests poll it to know
            // the start-up check has reached the server.
            ++versionRequests_;
            std::lock_guard guard(lock_);
            // With no file offered the check gets 404, which the network-down test relies on.
            if (versionFile_.empty()) {
                res.status = 404;
            } else {
                res.set_content(versionFile_, "text/html");
            }
        });
        // Every feedback post succeeds with ret 0, so the feedback entry test always ends on the
        // sent text.
        server.server().Post("/v1/feedback", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("{\"ret\":0}", "application/json");
        });
        StartServer();
    }
    ~MainWndOnlineTest() override {
        // The boxes the main window owns go first, as they do when the program ends.
        for (WindowImplBase* window : WindowImplBase::AllWindows()) {
            if (window != window_) {
                window->Close(0);
            }
        }
        // Waits at most 5000 ms for those boxes to go, leaving at most the main window.
        PumpUntil([this] { return WindowImplBase::AllWindows().size() <= 1; }, 5000);
        // finals_ counts calls of the callback given to CMainWnd; if it has not run, the window is
        // closed with kExplicitQuit and the destructor waits for that callback, so the base
        // destructor only meets windows a failing test left behind.
        if (window_ && finals_ == 0) {
            window_->Close(static_cast<int>(kExplicitQuit));
            PumpUntil([this] { return finals_ > 0; });
        }
    }

    void Offer(const std::string& file) {
        std::lock_guard guard(lock_);
        versionFile_ = file;
    }

    void Open() {
        // The callback counts how often the window reaches its end, which the destructor uses to
        // decide whether it still has to close it.
        window_ = new CMainWnd([this] { ++finals_; });
        ASSERT_TRUE(window_->Create(nullptr, "Tarvoclipsqueeze"));
        window_->ShowWindow();
    }

    std::string ConfigText() const {
        // Reads configure.ini whole as text, so snapshots can be compared byte for byte.
        std::ifstream file(ConfigStore::Instance().Path());
        return std::string(std::istreambuf_iterator<char>(file), {});
    }

    CMainWnd* window_ = nullptr;
    int finals_ = 0;
    std::atomic<int> versionRequests_{0};
    std::mutex lock_;
    std::string versionFile_;
};

struct PageCase {
    const char* name;
    bool fromMenu;
};

class ProductPageTest : public MainWndOnlineTest, public ::testing::WithParamInterface<PageCase> {};

// The address carries the time stamp, the version and the identifier settled at start.
TEST_P(ProductPageTest, OpensTheProductPageWithTheInstallationIdentifier) {
    // The value under the temporary account's registry folder holds spaces, +, /, a backslash and
    // $, so the expected InstallUuid checks how it is cleaned at start; in the page address each
    // of its two backslashes then appears as %5C.
    const std::filesystem::path value =
        account.registryRoot() / "HKEY_LOCAL_MACHINE/SOFTWARE/Wow6432Node/Tarvo Software/UUID.value";
    std::filesystem::create_directories(value.parent_path());
    std::ofstream(value, std::ios::binary) << " a+b/c= d\\e$ ";
    Open();
    EXPECT_EQ(window_->InstallUuid(), "apl_bvi_c=d\\\\e");
    if (GetParam().fromMenu) {
        window_->PostMessage(kMsgMenuHelp, 0, 0);
    } else {
        Find<CButtonUI>(*window_, "help")->Activate();
    }
    // Opening the page is asynchronous for both ways in, so the test pumps until the recording
    // opener has an address, then demands exactly one.
    ASSERT_TRUE(PumpUntil([this] { return !opener.opened.empty(); }));
    ASSERT_EQ(opener.opened.size(), 1u);
    const std::string& url = opener.opened[0];
    const std::string prefix = server.BaseUrl() + "/clipsqueeze?timestamp=";
    const std::string suffix = "&version=1.0.1720.0&uuid=apl_bvi_c=d%5C%5Ce";
    ASSERT_TRUE(url.starts_with(prefix) && url.ends_with(suffix)) << url;
    // What lies between prefix and suffix must be digits only, which is the time stamp.
    EXPECT_TRUE(IsPrefixAndDigits(url.substr(0, url.size() - suffix.size()), prefix)) << url;
}

INSTANTIATE_TEST_SUITE_P(Ways, ProductPageTest,
                         ::testing::Values(PageCase{"HelpButton", false}, PageCase{"TrayMenu", true}),
                         [](const auto& info) { return std::string(info.param.name); });

class FeedbackEntryTest : public MainWndOnlineTest, public ::testing::WithParamInterface<PageCase> {};

// From the menu the main window comes forward first; the outcome shows in the program's prompt box.
TEST_P(FeedbackEntryTest, RunsTheFeedbackDialogModallyAndShowsTheOutcome) {
    Open();
    std::string prompt;
    bool mainShown = false;
    // Two answers are queued in order: the first for the feedback dialog, the second for the
    // prompt box the outcome appears in.
    QueueModalAnswer([&](WindowImplBase& dialog) {
        EXPECT_EQ(dialog.GetWindowClassName(), QString::fromUtf8("意见反馈"));
        EXPECT_EQ(dialog.GetOwner(), window_);
        // Read inside the dialog's answer, so it shows the main window was visible and restored by
        // the time the dialog opened.
        mainShown = window_->GetWidget()->isVisible() && !window_->IsMinimized();
        Find<CRichEditUI>(dialog, "feedbackContent")->SetText("ok");
        Find<CEditUI>(dialog, "feedbackContact")->SetText("me");
        Find<CButtonUI>(dialog, "feedbackBtn")->Activate();
    });
    QueueModalAnswer([&](WindowImplBase& box) {
        prompt = Find<CLabelUI>(box, "msgText")->GetText().toStdString();
        Find<CButtonUI>(box, "msgConfirm")->Activate();
    });
    if (GetParam().fromMenu) {
        // Minimizing first lets the menu way prove it brings the main window forward.
        window_->Minimize();
        window_->PostMessage(kMsgMenuFeedback, 0, 0);
    } else {
        Find<CButtonUI>(*window_, "feedback")->Activate();
    }
    ASSERT_TRUE(
        PumpUntil([&] { return !prompt.empty() && WindowsOfClass(QString::fromUtf8("意见反馈")).empty(); }));
    EXPECT_EQ(prompt, kFeedbackSentText);
    EXPECT_TRUE(mainShown);
}

INSTANTIATE_TEST_SUITE_P(Ways, FeedbackEntryTest,
                         ::testing::Values(PageCase{"FeedbackButton", false}, PageCase{"TrayMenu", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The menu check without an update: a modal notice without owner for "nothing newer", a notice over
// the main window that does not wait for the network failure.
TEST_F(MainWndOnlineTest, MenuCheckWithNothingNewerShowsAModalNoticeWithoutOwner) {
    Offer(VersionFile("1.0.1720.9", 0));
    Open();
    window_->Minimize();
    // Starts as the main window, so only a box without owner turns it into nullptr.
    WindowImplBase* owner = window_;
    std::string text;
    bool modal = false;
    QueueModalAnswer([&](WindowImplBase& box) {
        text = Find<CLabelUI>(box, "msgText")->GetText().toStdString();
        owner = box.GetOwner();
        modal = box.IsModal();
        Find<CButtonUI>(box, "msgConfirm")->Activate();
    });
    window_->PostMessage(kMsgMenuUpgrade, 0, 0);
    ASSERT_TRUE(PumpUntil([&] { return !text.empty(); }));
    EXPECT_EQ(text, kNoNewVersionText);
    EXPECT_EQ(owner, nullptr);
    EXPECT_TRUE(modal);
    EXPECT_FALSE(window_->IsMinimized()) << "the menu check brings the main window forward";
}

TEST_F(MainWndOnlineTest, MenuCheckWithTheNetworkDownShowsANoticeOverTheMainWindow) {
    // Nothing is offered, so the version request gets 404 and the check ends in kNetworkErrorText;
    // that box is not modal, so no answer is queued and the test reads it from the live windows.
    Open();
    window_->Minimize();
    window_->PostMessage(kMsgMenuUpgrade, 0, 0);
    ASSERT_TRUE(PumpUntil([] { return !PromptTexts().empty(); }));
    EXPECT_EQ(PromptTexts(), std::vector<std::string>{kNetworkErrorText});
    WindowImplBase* box = WindowsOfClass("PromptBoxDialog")[0];
    EXPECT_EQ(box->GetOwner(), window_);
    EXPECT_FALSE(box->IsModal());
    EXPECT_FALSE(window_->IsMinimized());
}

// An optional version already offered at start stays silent then, yet the menu offers it again and
// changes nothing in configure.ini.
TEST_F(MainWndOnlineTest, MenuCheckOffersAnOptionalVersionTheStartUpCheckKeepsQuietAbout) {
    Offer(VersionFile(kOfferedVersion, 0));
    // These two keys mark the offered version as already remembered; the snapshot comes after
    // them, so the final comparison proves the menu check writes nothing.
    WriteInt(kRemind, 1);
    WriteString(kVersion, kOfferedVersion);
    const std::string config = ConfigText();
    Open();
    // Waits for the start-up check to reach the server before queuing the answer, so the only box
    // it meets is the one the menu check shows.
    ASSERT_TRUE(PumpUntil([this] { return versionRequests_ >= 1; }));
    bool answered = false;
    bool cancelShown = false;
    QueueModalAnswer([&](WindowImplBase& box) {
        EXPECT_EQ(box.GetWindowClassName(), "UpgradeMessageBoxDialog");
        EXPECT_EQ(Find<CLabelUI>(box, "msgText")->GetText(), QString::fromUtf8("更快的压缩"));
        cancelShown = Find<CButtonUI>(box, "msgCancel")->IsVisible();
        // Cancel must close the box without opening the download window, checked below.
        answered = Find<CButtonUI>(box, "msgCancel")->Activate();
    });
    window_->PostMessage(kMsgMenuUpgrade, 0, 0);
    ASSERT_TRUE(PumpUntil([&] { return answered && WindowsOfClass("UpgradeMessageBoxDialog").empty(); }));
    EXPECT_TRUE(cancelShown);
    EXPECT_TRUE(WindowsOfClass(QString::fromUtf8("升级下载")).empty());
    EXPECT_EQ(ConfigText(), config);
}

// Confirming opens the download window; its network failure reaches the main window, whose notice
// shows while the download window stays open.
TEST_F(MainWndOnlineTest, ConfirmedUpdateDownloadsAndReportsANetworkFailure) {
    Offer(VersionFile(kOfferedVersion, 0));
    WriteInt(kRemind, 1);
    WriteString(kVersion, kOfferedVersion);
    Open();
    std::vector<std::string> promptsDuringDownload;
    // The first answer confirms the upgrade box; the second runs inside the modal download window,
    // whose download the server has no handler for, so it fails.
    QueueModalAnswer([](WindowImplBase& box) { Find<CButtonUI>(box, "msgConfirm")->Activate(); });
    QueueModalAnswer([&](WindowImplBase& download) {
        EXPECT_EQ(download.GetWindowClassName(), QString::fromUtf8("升级下载"));
        EXPECT_EQ(download.GetOwner(), window_);
        // The failure notice opens while this answer still runs inside the download window's modal
        // loop, so the pumping has to happen here.
        EXPECT_TRUE(PumpUntil([] { return !PromptTexts().empty(); }));
        promptsDuringDownload = PromptTexts();
        // The notice is on top of the modal download window, so the user can confirm it.
        WindowImplBase* notice = WindowsOfClass("PromptBoxDialog")[0];
        EXPECT_EQ(notice->GetOwner(), window_);
        EXPECT_EQ(QApplication::activeModalWidget(), notice->GetWidget());
        Find<CButtonUI>(*notice, "msgConfirm")->Activate();
        // The notice must be gone before cancel is pressed, leaving only the download window to
        // end.
        EXPECT_TRUE(PumpUntil([] { return PromptTexts().empty(); }));
        Find<CButtonUI>(download, "cancel")->Activate();
    });
    window_->PostMessage(kMsgMenuUpgrade, 0, 0);
    // 30000 ms leaves time for the download attempt to fail.
    ASSERT_TRUE(PumpUntil([&] { return !promptsDuringDownload.empty(); }, 30000));
    EXPECT_EQ(promptsDuringDownload, std::vector<std::string>{kNetworkErrorText});
}

struct FailureCase {
    const char* name;
    OnlineEvent event;
    const char* text;
};

class DownloadFailureNoticeTest : public MainWndOnlineTest,
                                  public ::testing::WithParamInterface<FailureCase> {};

TEST_P(DownloadFailureNoticeTest, ShowsANoticeCentredOverTheMainWindowWithoutWaiting) {
    Open();
    // Posting the event straight to the mailbox skips the download and tests only how the main
    // window reports the failure.
    window_->Mailbox().PostEvent(GetParam().event);
    ASSERT_TRUE(PumpUntil([] { return !PromptTexts().empty(); }));
    EXPECT_EQ(PromptTexts(), std::vector<std::string>{GetParam().text});
    WindowImplBase* box = WindowsOfClass("PromptBoxDialog")[0];
    EXPECT_EQ(box->GetOwner(), window_);
    EXPECT_FALSE(box->IsModal());
    // Centring is checked loosely: the box's centre has to lie inside the main window's rectangle.
    EXPECT_TRUE(window_->GetWindowRect().contains(box->GetWindowRect().center()));
}

INSTANTIATE_TEST_SUITE_P(Messages, DownloadFailureNoticeTest,
                         ::testing::Values(FailureCase{"Network", DownloadFailed{}, kNetworkErrorText},
                                           FailureCase{"Installer", InstallerFailed{}, kInstallerFailedText}),
                         [](const auto& info) { return std::string(info.param.name); });

struct StartupCase {
    const char* name;
    int update;
    bool cancelShown;
    bool remembered;  // remind and version are written before the prompt shows
};

class StartupCheckTest : public MainWndOnlineTest, public ::testing::WithParamInterface<StartupCase> {};

TEST_P(StartupCheckTest, PromptsAtStartAndRemembersOnlyOptionalVersions) {
    const StartupCase& row = GetParam();
    Offer(VersionFile(kOfferedVersion, row.update));
    const std::string before = ConfigText();
    std::string configAtPrompt;
    // Starts as the opposite of the expected value, so the check fails if the answer never reads
    // the button.
    bool cancelShown = !row.cancelShown;
    QueueModalAnswer([&](WindowImplBase& box) {
        configAtPrompt = ConfigText();
        cancelShown = Find<CButtonUI>(box, "msgCancel")->IsVisible();
        // Declining leaves the forced prompt the only way a user cannot: close it without a download.
        box.Close(0);
    });
    Open();
    // configAtPrompt is set only inside the answer, so this waits until the start-up prompt has
    // appeared.
    ASSERT_TRUE(PumpUntil([&] { return !configAtPrompt.empty(); }));
    EXPECT_EQ(cancelShown, row.cancelShown);
    if (row.remembered) {
        EXPECT_EQ(ReadInt(kRemind), 1);
        EXPECT_EQ(ReadString(kVersion), kOfferedVersion);
        EXPECT_NE(configAtPrompt.find("remind=1"), std::string::npos) << configAtPrompt;
    } else {
        // A forced offer leaves configure.ini exactly as it was before Open.
        EXPECT_EQ(configAtPrompt, before);
    }
}

// UpdateTwo shows that any nonzero update hides cancel, yet the version is still remembered as for
// an optional one; only update 1 skips that.
INSTANTIATE_TEST_SUITE_P(Kinds, StartupCheckTest,
                         ::testing::Values(StartupCase{"Optional", 0, true, true},
                                           StartupCase{"Forced", 1, false, false},
                                           StartupCase{"UpdateTwo", 2, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
