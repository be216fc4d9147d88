/*
 * Exercises the update check end to end against an HTTP server on loopback. SetUp writes the
 * server's base URL into the kUpdateServer setting, each test sets the version file with Offer,
 * then calls CheckForUpdate, StartUpdateCheck or ConfirmUpdate and inspects the decision, the
 * kRemind and kVersion settings, the package folder and the count of installer GETs. The route
 * handlers run on server threads, so versionFile_ and lastVersionQuery_ are touched only under
 * lock_, and installerFetches_ is atomic. A second route under /held delays the same reply until
 * TearDown fulfils releaseHeld_ or two seconds pass, which lets a test stop a check while its
 * request is pending.
 */
#include "online/UpdateCheck.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <mutex>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "LoopbackServer.h"
#include "OnlineTestSupport.h"
#include "online/FileMd5.h"
#include "online/HttpClient.h"
#include "online/InstallerDownload.h"
#include "online/OnlineMessages.h"
#include "online/UpdateCheckThread.h"
#include "online/UpdatePackage.h"
#include "settings/ConfigKeys.h"
#include "settings/ConfigStore.h"
#include "support/TempDir.h"

namespace {

using namespace std::chrono_literals;

constexpr const char* kVersionPath = "/file/Channel/clipsqueeze/newversion.htm";
constexpr const char* kInstallerPath = "/file/Channel/clipsqueeze/TarvoclipsqueezeSetup.exe";

// An update server on loopback that offers what versionFile_ holds, with configure.ini pointing at it.
class UpdateCheckTest : public ::testing::Test {
  protected:
    // All three routes are registered before Start, so they exist before any request can arrive.
    // The ASSERT ends the test at once if the server URL cannot be written.
    void SetUp() override {
        auto& server = loopback_.server();
        server.Get(kVersionPath, [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard guard(lock_);
            // Keeps the whole target, query string included, so
            // AsksForTheVersionFileWithATimeStamp can inspect the timestamp parameter.
            lastVersionQuery_ = req.target;
            res.set_content(versionFile_, "text/html");
        });
        // The same version file, held back for a while (less when the test ends first).
        server.Get(std::string("/held") + kVersionPath,
                   [this](const httplib::Request&, httplib::Response& res) {
                       // Returns after two seconds or as soon as TearDown fulfils the shared
                       // promise, so stopping the server does not have to wait out the delay.
                       held_.wait_for(2s);  // well within the client's time-out
                       std::lock_guard guard(lock_);
                       res.set_content(versionFile_, "text/html");
                   });
        server.Get(kInstallerPath, [this](const httplib::Request& req, httplib::Response& res) {
            // Only GET requests are counted, so a HEAD request answered by the same handler leaves
            // installerFetches_ unchanged.
            if (req.method == "GET") {
                ++installerFetches_;
            }
            res.set_content(installer_, "application/octet-stream");
        });
        loopback_.Start();
        ASSERT_TRUE(WriteString(kUpdateServer, loopback_.BaseUrl() + "/"));
    }

    void TearDown() override {
        // Held handlers are released first so that Stop does not wait on one still sleeping.
        releaseHeld_.set_value();
        loopback_.Stop();
    }

    // Builds the version file as JSON. An empty md5 stands for the digest of installer_, so the
    // offer matches the bytes the installer route serves; Offer("1.0.1721.0", 0) gives version
    // 1.0.1721.0, update 0 and that digest.
    void Offer(const std::string& version, int update, const std::string& md5 = "") {
        std::lock_guard guard(lock_);
        versionFile_ = R"({"version":")" + version + R"(","md5":")" + (md5.empty() ? InstallerMd5() : md5) +
                       R"(","update":)" + std::to_string(update) + R"(,"information":"修复了一些问题"})";
    }

    // The temporary ofstream is flushed and closed at the end of its statement, before GetFileMd5
    // reads the file, so the digest comes from the same function the check uses.
    std::string InstallerMd5() {
        const auto path = scratch_ / "installer";
        std::ofstream(path, std::ios::binary) << installer_;
        return GetFileMd5(path);
    }

    std::string ConfigText() { return ReadFile(ConfigStore::Instance().Path()); }
    std::filesystem::path Package() { return PackageFolder() / kInstallerFileName; }
    std::filesystem::path StartedMarker() {
        return PackageFolder() / (std::string(kInstallerFileName) + ".started");
    }

    TempAccount account_;
    TempDir scratch_;
    std::promise<void> releaseHeld_;
    // Members are initialized in declaration order, so releaseHeld_ must stay declared above this
    // line.
    std::shared_future<void> held_ = releaseHeld_.get_future().share();
    LoopbackServer loopback_;
    std::mutex lock_;
    std::string versionFile_;
    std::string lastVersionQuery_;
    const std::string installer_ = StandInInstaller();
    // Atomic because a server thread increments it while the test thread reads it.
    std::atomic<int> installerFetches_{0};
};

TEST_F(UpdateCheckTest, AsksForTheVersionFileWithATimeStamp) {
    Offer("1.0.1721.0", 0);
    CheckForUpdate(UpdateCheckKind::Menu);
    std::lock_guard guard(lock_);
    // The target must be the path plus ?timestamp= followed only by digits.
    EXPECT_TRUE(IsPrefixAndDigits(lastVersionQuery_, std::string(kVersionPath) + "?timestamp="))
        << lastVersionQuery_;
}

TEST_F(UpdateCheckTest, OptionalUpdateIsOfferedOnceAtStartUpAndAlwaysFromTheMenu) {
    Offer("1.0.1721.0", 0);
    const UpdateDecision first = CheckForUpdate(UpdateCheckKind::Startup);
    EXPECT_EQ(first.prompt, UpdatePrompt::OptionalUpdate);
    EXPECT_EQ(first.text, "修复了一些问题");
    // Remembering a start-up offer stores remind 1 and the offered version text, and that pair is
    // what silences the next start-up check.
    EXPECT_EQ(ReadInt(kRemind), 1);
    EXPECT_EQ(ReadString(kVersion), "1.0.1721.0");
    EXPECT_TRUE(first.offer.installerUrl.starts_with(loopback_.BaseUrl() + kInstallerPath + "?skq="));

    // Same version with remind set: start-up stays silent, while the menu ignores what was
    // remembered.
    EXPECT_EQ(CheckForUpdate(UpdateCheckKind::Startup).prompt, UpdatePrompt::None);
    EXPECT_EQ(CheckForUpdate(UpdateCheckKind::Menu).prompt, UpdatePrompt::OptionalUpdate);

    // The new version text no longer matches kVersion, so start-up prompts again and overwrites
    // it.
    Offer("1.0.1722.0", 0);
    EXPECT_EQ(CheckForUpdate(UpdateCheckKind::Startup).prompt, UpdatePrompt::OptionalUpdate);
    EXPECT_EQ(ReadString(kVersion), "1.0.1722.0");
}

TEST_F(UpdateCheckTest, StartUpThreadHandsTheOfferToTheMainWindow) {
    Offer("1.0.1721.0", 0);
    RecordingReceiver mainWindow;
    BackgroundThreads threads;
    StartUpdateCheck(threads, UpdateCheckKind::Startup, mainWindow);
    // The check runs on a background thread and posts to the receiver; this waits up to 30s for
    // one message.
    ASSERT_TRUE(mainWindow.WaitFor(1, 30s));
    EXPECT_EQ(mainWindow.messages(), std::vector<uint32_t>{kMsgUpdateDecision});
    // std::get throws if the first recorded event is not an UpdateDecided.
    const UpdateDecision decision = std::get<UpdateDecided>(mainWindow.events().at(0)).decision;
    EXPECT_EQ(decision.prompt, UpdatePrompt::OptionalUpdate);
    EXPECT_EQ(decision.offer.version, "1.0.1721.0");
    EXPECT_EQ(ReadString(kVersion), "1.0.1721.0");
}

TEST_F(UpdateCheckTest, StoppedCheckEndsWithoutWaitingForTheServerAndPostsNothing) {
    Offer("1.0.1721.0", 0);
    // Sends the check to the /held route, so the reply is delayed by up to two seconds.
    ASSERT_TRUE(WriteString(kUpdateServer, loopback_.BaseUrl() + "/held/"));
    RecordingReceiver mainWindow;
    {
        BackgroundThreads threads;
        StartUpdateCheck(threads, UpdateCheckKind::Startup, mainWindow);
        std::this_thread::sleep_for(100ms);  // lets the request reach the server
    }                                        // the owner goes while the server still holds the reply back
    // Leaving the scope destroyed threads while the reply was still held back, and the check
    // neither posted a message nor wrote kVersion.
    EXPECT_TRUE(mainWindow.messages().empty());
    EXPECT_EQ(ReadString(kVersion), "");
}

TEST_F(UpdateCheckTest, ForcedUpdateIsOfferedAtEveryStartAndWritesNothing) {
    Offer("1.0.1721.0", 1);
    // Snapshot of the whole configuration file; two forced start-ups must leave it unchanged.
    const std::string before = ConfigText();
    for (int start = 0; start < 2; ++start) {
        EXPECT_EQ(CheckForUpdate(UpdateCheckKind::Startup).prompt, UpdatePrompt::ForcedUpdate) << start;
    }
    EXPECT_EQ(ConfigText(), before);
}

TEST_F(UpdateCheckTest, UpdateTwoHidesCancelButIsRememberedLikeAnOptionalOne) {
    Offer("1.0.1721.0", 2);
    // Update 2 gives the forced prompt but, unlike update 1, is remembered like an optional
    // update, so the second start-up stays silent.
    EXPECT_EQ(CheckForUpdate(UpdateCheckKind::Startup).prompt, UpdatePrompt::ForcedUpdate);
    EXPECT_EQ(ReadInt(kRemind), 1);
    EXPECT_EQ(CheckForUpdate(UpdateCheckKind::Startup).prompt, UpdatePrompt::None);
    EXPECT_EQ(CheckForUpdate(UpdateCheckKind::Menu).prompt, UpdatePrompt::ForcedUpdate);
}

TEST_F(UpdateCheckTest, NetworkFailureIsSilentAtStartUpAndPromptedFromTheMenu) {
    // With the server stopped, every request fails to connect.
    loopback_.Stop();
    EXPECT_EQ(CheckForUpdate(UpdateCheckKind::Startup).prompt, UpdatePrompt::None);
    const UpdateDecision menu = CheckForUpdate(UpdateCheckKind::Menu);
    EXPECT_EQ(menu.prompt, UpdatePrompt::NetworkError);
    EXPECT_EQ(menu.text, kNetworkErrorText);
}

TEST_F(UpdateCheckTest, NoNewerReleaseIsPromptedOnlyFromTheMenu) {
    // Only the first three numbers are compared, so 1.0.1720.9 counts as the installed release.
    Offer("1.0.1720.9", 0);
    EXPECT_EQ(CheckForUpdate(UpdateCheckKind::Startup).prompt, UpdatePrompt::None);
    EXPECT_EQ(CheckForUpdate(UpdateCheckKind::Menu).prompt, UpdatePrompt::NoNewVersion);
    EXPECT_EQ(ReadInt(kRemind), 0);
}

TEST_F(UpdateCheckTest, IntactPackageIsStartedWithoutADownload) {
    Offer("1.0.1721.0", 0);
    // Puts the exact installer bytes where the package is looked for, so its digest matches the
    // offer.
    std::ofstream(Package(), std::ios::binary) << installer_;
    const UpdateDecision decision = CheckForUpdate(UpdateCheckKind::Menu);
    ASSERT_EQ(decision.prompt, UpdatePrompt::OptionalUpdate);
    // 0 means the package exists with this digest; a mismatch gives -1, as checked further down.
    EXPECT_EQ(FindDownloadedPackage(kInstallerFileName, decision.offer.md5), 0);
    // ConfirmUpdate starts the package and the process exits with code 0, so the call runs as a
    // death test in a child process.
    EXPECT_EXIT(ConfirmUpdate(decision.offer), ::testing::ExitedWithCode(0), "");
    EXPECT_TRUE(AppearsWithin(StartedMarker(), 10s));
    // The server runs in this process, so its counter would see any GET made by the child.
    EXPECT_EQ(installerFetches_.load(), 0);
}

TEST_F(UpdateCheckTest, PackageIsDownloadedAgainWhenItsDigestDoesNotMatch) {
    std::ofstream(Package(), std::ios::binary) << "an older, different installer";
    // This hashes installer_ rather than the older file in the package folder, so the offered
    // digest differs from the package.
    const std::string md5 = InstallerMd5();
    std::string upper = md5;
    for (char& c : upper) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    for (const std::string& offered : {md5, upper}) {
        Offer("1.0.1721.0", 0, offered);
        const UpdateDecision decision = CheckForUpdate(UpdateCheckKind::Menu);
        EXPECT_EQ(ConfirmUpdate(decision.offer), ConfirmedUpdateStep::Download) << offered;
    }
    // The right file with upper-case digits in the version file is not taken either.
    std::ofstream(Package(), std::ios::binary) << installer_;
    // Digests are compared case-sensitively: the same file is found under the lower-case digest
    // only.
    EXPECT_EQ(FindDownloadedPackage(kInstallerFileName, upper), -1);
    EXPECT_EQ(FindDownloadedPackage(kInstallerFileName, md5), 0);
}

class SilentListener : public DownloadListener {
  public:
    void OnProgress(int) override {}
    void OnClose() override {}
};

TEST_F(UpdateCheckTest, ConfirmedUpdateDownloadsOverAWrongPackageAndStartsIt) {
    Offer("1.0.1721.0", 0);
    std::ofstream(Package(), std::ios::binary) << "an older, different installer";
    const UpdateDecision decision = CheckForUpdate(UpdateCheckKind::Startup);
    ASSERT_EQ(decision.prompt, UpdatePrompt::OptionalUpdate);
    RecordingReceiver mainWindow;
    // In the child, ConfirmUpdate reports Download because the placed package does not match; the
    // download then replaces the package, starts it and the child exits with 0.
    EXPECT_EXIT(
        {
            if (ConfirmUpdate(decision.offer) == ConfirmedUpdateStep::Download) {
                InstallerDownload::Start(decision.offer, std::make_shared<SilentListener>(), mainWindow)
                    ->WaitFor(30s);
            }
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(ReadFile(Package()), installer_);
    EXPECT_TRUE(AppearsWithin(StartedMarker(), 10s));
    // Exactly one GET reached the installer route for the whole download.
    EXPECT_EQ(installerFetches_.load(), 1);
}

TEST_F(UpdateCheckTest, IntactPackageThatDoesNotStartEndsTheCheck) {
    const std::string notAProgram = "plain text, not a program\n";
    std::ofstream(Package(), std::ios::binary) << notAProgram;
    const auto path = scratch_ / "text";
    std::ofstream(path, std::ios::binary) << notAProgram;
    UpdateOffer offer;
    // The offer carries the digest of the placed text, so the package counts as intact and
    // ConfirmUpdate tries to run it.
    offer.md5 = GetFileMd5(path);
    // The text file cannot be run, so ConfirmUpdate reports End rather than exiting or asking for
    // a download.
    EXPECT_EQ(ConfirmUpdate(offer), ConfirmedUpdateStep::End);
    EXPECT_EQ(RunDownloadedPackage("missing.exe"), -1);
}

}  // namespace
