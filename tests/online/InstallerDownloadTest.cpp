/*
 * Drives InstallerDownload::Start against a loopback server for each way a download ends without
 * exiting. It records what the listener and the main-window receiver get. Start returns a handle;
 * WaitFor on it gives the thread's result code, and Cancel or releasing the handle stops the
 * transfer. The gated route holds the body until TearDown opens the gate. A cancel or release
 * therefore always happens while the transfer is still waiting.
 */
#include "online/InstallerDownload.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "LoopbackServer.h"
#include "OnlineTestSupport.h"
#include "online/FileMd5.h"
#include "online/OnlineMessages.h"
#include "online/UpdatePackage.h"
#include "support/TempDir.h"

namespace {

using namespace std::chrono_literals;

// Counts progress and close calls. The counters are atomic because the download thread calls them
// while the test thread reads them.
class CountingListener : public DownloadListener {
  public:
    void OnProgress(int) override { ++progress; }
    void OnClose() override { ++closes; }
    std::atomic<int> progress{0};
    std::atomic<int> closes{0};
};

// The download thread's reports to the main window, for each way a download ends without exiting.
class InstallerDownloadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        loopback_.server().Get("/TarvoclipsqueezeSetup.exe",
                               [this](const httplib::Request&, httplib::Response& res) {
                                   res.set_content(installer_, "application/octet-stream");
                               });
        // Holds the body back until the test opens the gate, so a cancel always comes first.
        loopback_.server().Get("/gated/TarvoclipsqueezeSetup.exe",
                               [this](const httplib::Request& req, httplib::Response& res) {
                                   // Only GET waits at the gate, so other methods routed to this
                                   // handler answer at once.
                                   if (req.method == "GET") {
                                       gate_.wait_for(10s);
                                   }
                                   res.set_content(installer_, "application/octet-stream");
                               });
        loopback_.Start();
        offer_.installerUrl = loopback_.BaseUrl() + "/TarvoclipsqueezeSetup.exe?skq=1";
        offer_.md5 = "0123456789abcdef0123456789abcdef";  // not the served file's digest
    }

    void TearDown() override {
        opener_.set_value();
        loopback_.Stop();
    }

    // In the cases below, WaitFor gives -2 for a damaged file, -1 for a network failure and 0
    // after a cancel.
    std::optional<int> Run(std::shared_ptr<CountingListener> listener) {
        return InstallerDownload::Start(offer_, std::move(listener), mainWindow_)->WaitFor(30s);
    }

    TempAccount account_;
    LoopbackServer loopback_;
    const std::string installer_ = StandInInstaller();
    UpdateOffer offer_;
    RecordingReceiver mainWindow_;
    std::promise<void> opener_;
    std::shared_future<void> gate_{opener_.get_future().share()};
};

TEST_F(InstallerDownloadTest, DamagedInstallerIsReportedWith1434) {
    auto listener = std::make_shared<CountingListener>();
    // The digest mismatch shows up only after the whole file has arrived, so progress was
    // reported. It is followed by a single failure report, and the file is deleted.
    EXPECT_EQ(Run(listener), -2);
    EXPECT_EQ(mainWindow_.messages(), std::vector<uint32_t>{kMsgInstallerFailed});
    EXPECT_GT(listener->progress.load(), 0);
    EXPECT_FALSE(std::filesystem::exists(PackageFolder() / kInstallerFileName));
}

TEST_F(InstallerDownloadTest, NetworkFailureIsReportedWith1424) {
    loopback_.Stop();
    // With the server stopped, the thread returns -1 and posts one download-failed report.
    EXPECT_EQ(Run(std::make_shared<CountingListener>()), -1);
    EXPECT_EQ(mainWindow_.messages(), std::vector<uint32_t>{kMsgDownloadFailed});
}

TEST_F(InstallerDownloadTest, CancelledOptionalDownloadClosesTheWindowAndReportsNothing) {
    offer_.installerUrl = loopback_.BaseUrl() + "/gated/TarvoclipsqueezeSetup.exe?skq=1";
    auto listener = std::make_shared<CountingListener>();
    auto download = InstallerDownload::Start(offer_, listener, mainWindow_);
    // Cancels while the server holds the body, so the transfer cannot finish first.
    download->Cancel();
    // A cancel returns 0. The listener is closed once, nothing reaches the main window, and no
    // file is left behind.
    EXPECT_EQ(download->WaitFor(30s), 0);
    EXPECT_EQ(listener->closes.load(), 1);
    EXPECT_TRUE(mainWindow_.messages().empty());
    EXPECT_FALSE(std::filesystem::exists(PackageFolder() / kInstallerFileName));
}

TEST_F(InstallerDownloadTest, LettingGoOfTheDownloadStopsItWithoutWaitingForTheServer) {
    offer_.installerUrl = loopback_.BaseUrl() + "/gated/TarvoclipsqueezeSetup.exe?skq=1";
    auto listener = std::make_shared<CountingListener>();
    // Dropping the only handle ends the download without the close call that Cancel makes, and
    // without any report or file.
    InstallerDownload::Start(offer_, listener, mainWindow_).reset();  // returns while the gate is shut
    EXPECT_EQ(listener->closes.load(), 0);
    EXPECT_TRUE(mainWindow_.messages().empty());
    EXPECT_FALSE(std::filesystem::exists(PackageFolder() / kInstallerFileName));
}

}  // namespace
