#include "online/dialogs/DownloadDialog.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "OnlineUiSupport.h"
#include "online/FileMd5.h"
#include "online/InstallerDownload.h"
#include "online/OnlineMessages.h"
#include "online/OnlineTestSupport.h"
#include "online/UpdatePackage.h"
#include "ui/Button.h"
#include "ui/Slider.h"

namespace {

using namespace std::chrono_literals;

constexpr const char* kInstallerPath = "/file/Channel/clipsqueeze/TarvoclipsqueezeSetup.exe";
constexpr size_t kLength = 200000;  // what the HEAD reply announces

// The download window over a server whose installer arrives in two halves: the second half (with
// whatever follows it) is sent only once the test opens the gate.
class DownloadDialogTest : public OnlineUiTest {
  protected:
    DownloadDialogTest() : installer_(StandInInstaller().substr(0, kLength)) {}

    // Serves the installer; the GET body is installer_ + extra, the second half held at the gate.
    void Serve(const std::string& extra = {}) {
        server.server().Get(
            kInstallerPath, [this, extra](const httplib::Request& req, httplib::Response& res) {
                if (req.method == "HEAD") {
                    res.set_content(installer_, "application/octet-stream");
                    return;
                }
                const std::string body = installer_ + extra;
                res.set_chunked_content_provider(
                    "application/octet-stream", [this, body](size_t offset, httplib::DataSink& sink) {
                        if (offset == kLength / 2) {
                            gate.Wait();
                        }
                        if (offset >= body.size()) {
                            sink.done();
                            return true;
                        }
                        const size_t end = offset < kLength / 2 ? kLength / 2 : body.size();
                        return sink.write(body.data() + offset, std::min<size_t>(4096, end - offset));
                    });
            });
        StartServer();
    }

    UpdateOffer Offer(int update, const std::string& md5) const {
        UpdateOffer offer;
        offer.version = "1.0.1721.0";
        offer.md5 = md5;
        offer.update = update;
        offer.installerUrl = server.BaseUrl() + kInstallerPath + "?skq=7";
        return offer;
    }

    // Inside the window's modal loop: waits until the window shows the first half as 50%.
    static bool ShowsHalfWay(WindowImplBase& window) {
        auto* text = Find<CLabelUI>(window, "download-text");
        auto* slider = Find<CSliderUI>(window, "download-slider");
        return PumpUntil([&] { return text->GetText() == "50%" && slider->GetValue() == 50; }, 30000);
    }

    std::filesystem::path Package() const { return PackageFolder() / kInstallerFileName; }

    std::string installer_;
    RecordingReceiver mainWindow_;
};

TEST_F(DownloadDialogTest, FollowsTheDownloadAndClosesWhenTheServerSendsMoreThanItAnnounced) {
    Serve("and more");
    std::shared_ptr<InstallerDownload> transfer;
    QueueModalAnswer([&](WindowImplBase& window) {
        EXPECT_EQ(window.GetPaintManager().MissingControls(), std::vector<std::string>{});
        transfer = static_cast<DownloadDialog&>(window).Transfer();
        EXPECT_TRUE(ShowsHalfWay(window));
        gate.Open();
    });
    EXPECT_EQ(DownloadDialog::RunModal(nullptr, Offer(0, Md5Of(installer_)), mainWindow_), 1);
    ASSERT_NE(transfer, nullptr);
    EXPECT_EQ(transfer->WaitFor(30s), 0);
    EXPECT_FALSE(std::filesystem::exists(Package())) << "what arrived is not kept";
    EXPECT_TRUE(mainWindow_.messages().empty());
}

// The window closes at once; the download thread stops later and reports to a window that is gone.
TEST_F(DownloadDialogTest, CancelOfAnOptionalUpdateClosesTheWindowAndDeletesThePartialFile) {
    Serve();
    std::shared_ptr<InstallerDownload> transfer;
    QueueModalAnswer([&](WindowImplBase& window) {
        transfer = static_cast<DownloadDialog&>(window).Transfer();
        EXPECT_TRUE(ShowsHalfWay(window));
        EXPECT_TRUE(Find<CButtonUI>(window, "cancel")->Activate());
    });
    EXPECT_EQ(DownloadDialog::RunModal(nullptr, Offer(0, "0"), mainWindow_), 1);
    ASSERT_NE(transfer, nullptr);
    EXPECT_EQ(transfer->WaitFor(30s), 0);
    DrainEvents();
    EXPECT_FALSE(std::filesystem::exists(Package()));
    EXPECT_TRUE(mainWindow_.messages().empty());
}

TEST_F(DownloadDialogTest, CancelOfAForcedUpdateEndsTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Serve();
    EXPECT_EXIT(
        {
            QueueModalAnswer([](WindowImplBase& window) {
                ShowsHalfWay(window);
                Find<CButtonUI>(window, "cancel")->Activate();
            });
            DownloadDialog::RunModal(nullptr, Offer(2, "0"), mainWindow_);
            // Without the program ending, the window is gone and the thread still has to finish.
            PumpUntil([] { return false; }, 30000);
        },
        ::testing::ExitedWithCode(0), "");
}

struct FailureCase {
    const char* name;
    bool headFails;  // the server refuses the HEAD request; otherwise the installer is not the offered one
    uint32_t message;
};

class DownloadFailureTest : public DownloadDialogTest, public ::testing::WithParamInterface<FailureCase> {};

// A failure tells the main window and leaves the download window open until the user cancels it.
TEST_P(DownloadFailureTest, TellsTheMainWindowAndStaysOpen) {
    const FailureCase& row = GetParam();
    gate.Open();
    if (row.headFails) {
        server.server().Get(kInstallerPath,
                            [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
        StartServer();
    } else {
        Serve();
    }
    QueueModalAnswer([&](WindowImplBase& window) {
        EXPECT_EQ(static_cast<DownloadDialog&>(window).Transfer()->WaitFor(30s),
                  row.message == kMsgDownloadFailed ? -1 : -2);
        ASSERT_TRUE(mainWindow_.WaitFor(1, 5s));
        DrainEvents();
        EXPECT_FALSE(WindowsOfClass(QString::fromUtf8("升级下载")).empty()) << "the window stays open";
        Find<CButtonUI>(window, "cancel")->Activate();
    });
    EXPECT_EQ(DownloadDialog::RunModal(nullptr, Offer(0, std::string(32, '0')), mainWindow_), 1);
    EXPECT_EQ(mainWindow_.messages(), std::vector<uint32_t>{row.message});
    EXPECT_FALSE(std::filesystem::exists(Package()));
}

INSTANTIATE_TEST_SUITE_P(Failures, DownloadFailureTest,
                         ::testing::Values(FailureCase{"NetworkFailure", true, kMsgDownloadFailed},
                                           FailureCase{"DamagedInstaller", false, kMsgInstallerFailed}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
