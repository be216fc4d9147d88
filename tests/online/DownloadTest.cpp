/*
 * Drives HttpDownload::Download against a loopback HTTP server whose routes serve the same
 * installer bytes in different ways: whole, chunked without a length, cut off, shorter or longer
 * than the HEAD reply, missing, empty or as text. Each fixture test calls Prepare to point task_
 * at one route with the expected digest, package folder and listener. It then checks the result
 * code, the progress and close calls, and what is left at Target() and StartedMarker(). Outcomes
 * that end the process run under EXPECT_EXIT in a child process, so progress is read there from
 * PrintingListener's standard error. Cancel and stop are triggered from the progress callback to
 * interrupt a download midway.
 */
#include "online/HttpDownload.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <mutex>
#include <sstream>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "LoopbackServer.h"
#include "OnlineTestSupport.h"
#include "online/FileMd5.h"
#include "platform/Log.h"
#include "support/TempDir.h"

namespace {

using namespace std::chrono_literals;

// The name every route serves under, and so the name the download saves as in the package folder.
constexpr const char* kInstaller = "TarvoclipsqueezeSetup.exe";

// 0 when the download stopped without an installer to start, else the failure's code.
int OutcomeCode(const Result<void>& outcome) {
    return outcome ? 0 : outcome.error().code;
}

// Keeps each progress value and counts close calls for the test to read after Download returns.
// Every member takes lock_, and onProgress runs while lock_ is held, so the hook must not call
// percents() or closes(), which would lock the same std::mutex again.
class RecordingListener : public DownloadListener {
  public:
    void OnProgress(int percent) override {
        std::lock_guard guard(lock_);
        percents_.push_back(percent);
        if (onProgress) {
            onProgress(percent);
        }
    }
    void OnClose() override {
        std::lock_guard guard(lock_);
        ++closes_;
    }
    std::vector<int> percents() {
        std::lock_guard guard(lock_);
        return percents_;
    }
    int closes() {
        std::lock_guard guard(lock_);
        return closes_;
    }

    // Hook the tests use to set task_.cancel or request a stop from inside a progress call; when
    // left empty it is skipped.
    std::function<void(int)> onProgress;

  private:
    std::mutex lock_;
    std::vector<int> percents_;
    int closes_ = 0;
};

// Writes the progress on standard error, where a death test reads what a child process did.
class PrintingListener : public DownloadListener {
  public:
    // The death tests match "progress:100\n" in this output to learn that the child reached the
    // whole percent.
    void OnProgress(int percent) override { std::cerr << "progress:" << percent << "\n"; }
    void OnClose() override { std::cerr << "closed\n"; }
};

// Serves body in pieces of piece bytes; the provider stops after limit bytes (an early close).
httplib::ContentProviderWithoutLength Pieces(std::string body, size_t limit, size_t piece = 4096) {
    // Captures body by value, so the provider owns its copy after Pieces returns.
    return [body = std::move(body), limit, piece](size_t offset, httplib::DataSink& sink) {
        // Ends at whichever comes first, limit or the end of body. For example, with a body of
        // 10000 bytes, limit 5000 and piece 4096: the call at offset 0 writes 4096 bytes, the call
        // at 4096 writes min(4096, 904, 5904) = 904, and the call at 5000 ends the body.
        if (offset >= std::min(limit, body.size())) {
            sink.done();
            return true;
        }
        const size_t count = std::min({piece, limit - offset, body.size() - offset});
        // A false result from sink.write is passed back, so the provider stops once a write fails.
        return sink.write(body.data() + offset, count);
    };
}

class DownloadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto& server = loopback_.server();
        // Copied into each handler by value, so the handlers hold their own bytes rather than a
        // reference into the fixture.
        const std::string installer = installer_;
        server.Get("/full/" + std::string(kInstaller),
                   [installer](const httplib::Request&, httplib::Response& res) {
                       res.set_content(installer, "application/octet-stream");
                   });
        // No length in either reply: the body is sent in chunks.
        server.Get("/nolength/" + std::string(kInstaller), [installer](const httplib::Request&,
                                                                       httplib::Response& res) {
            res.set_chunked_content_provider("application/octet-stream", Pieces(installer, installer.size()));
        });
        // Announces the whole length, then closes the connection half way.
        server.Get(
            "/cut/" + std::string(kInstaller), [installer](const httplib::Request&, httplib::Response& res) {
                // For a 10-byte installer, half is 5. The first call writes bytes 0 to 4, and the
                // call at offset 5 returns false, which drops the connection after 5 of the 10
                // announced bytes.
                const size_t half = installer.size() / 2;
                res.set_content_provider(installer.size(), "application/octet-stream",
                                         [installer, half](size_t offset, size_t, httplib::DataSink& sink) {
                                             if (offset >= half) {
                                                 return false;
                                             }
                                             return sink.write(installer.data() + offset, half - offset);
                                         });
            });
        // The HEAD reply announces the whole length; the body ends cleanly after half of it.
        server.Get("/short/" + std::string(kInstaller),
                   [installer](const httplib::Request& req, httplib::Response& res) {
                       // The same handler answers the HEAD request that asks for the length, so
                       // only the GET body is cut short.
                       if (req.method == "HEAD") {
                           res.set_content(installer, "application/octet-stream");
                           return;
                       }
                       res.set_chunked_content_provider("application/octet-stream",
                                                        Pieces(installer, installer.size() / 2));
                   });
        // The body is twice what the HEAD reply announced.
        server.Get("/long/" + std::string(kInstaller),
                   [installer](const httplib::Request& req, httplib::Response& res) {
                       if (req.method == "HEAD") {
                           res.set_content(installer, "application/octet-stream");
                           return;
                       }
                       // The doubled body goes with a limit of twice the size, so all of it is
                       // sent.
                       res.set_chunked_content_provider("application/octet-stream",
                                                        Pieces(installer + installer, 2 * installer.size()));
                   });
        server.Get("/missing/" + std::string(kInstaller),
                   [](const httplib::Request&, httplib::Response& res) {
                       res.status = 404;
                       res.set_content("<html>not found</html>", "text/html");
                   });
        server.Get("/empty/" + std::string(kInstaller), [](const httplib::Request&, httplib::Response& res) {
            res.set_content("", "text/plain");
        });
        server.Get("/text/" + std::string(kInstaller), [](const httplib::Request&, httplib::Response& res) {
            res.set_content("this is not a program\n", "text/plain");
        });
        // Started only after every route is registered.
        loopback_.Start();
    }

    // A task for route, expecting the stand-in installer's digest unless told otherwise.
    void Prepare(const std::string& route, int forced = 0) {
        // The query is dropped when the file name is taken, so the file lands at Target().
        task_.url = loopback_.BaseUrl() + "/" + route + "/" + kInstaller + "?skq=7";
        task_.md5 = Md5Of(installer_);
        task_.forced = forced;
        task_.packageDir = package_.path();
        task_.listener = &listener_;
    }

    std::string Md5Of(const std::string& content) {
        // Hashing goes through a file in scratch_, so package_ holds only what the download
        // writes.
        const auto path = scratch_ / "digest";
        std::ofstream(path, std::ios::binary) << content;
        return GetFileMd5(path);
    }

    std::filesystem::path Target() const { return package_ / kInstaller; }
    // The tests take the appearance of this file as the sign that the downloaded installer was
    // started.
    std::filesystem::path StartedMarker() const { return package_ / (std::string(kInstaller) + ".started"); }

    const std::string installer_ = StandInInstaller();
    TempDir package_;
    TempDir scratch_;
    LoopbackServer loopback_;
    RecordingListener listener_;
    // Declared last, so it is destroyed before listener_, whose address Prepare stores in it.
    DownloadTask task_;
};

// The name is what follows the last "/" with any "?" part removed, and a URL that ends in "/"
// gives an empty name.
TEST(DownloadFileName, IsTheLastPathSegmentWithoutQuery) {
    const std::pair<const char*, const char*> cases[] = {
        {"http://host/file/Channel/clipsqueeze/TarvoclipsqueezeSetup.exe?skq=3", "TarvoclipsqueezeSetup.exe"},
        {"http://host/a/setup.exe", "setup.exe"},
        {"setup.exe?x=1", "setup.exe"},
        {"http://host/a/setup.exe?x=a/b", "b"},  // the last "/" may stand inside the query
        {"http://host/a/", ""},
    };
    for (const auto& [url, name] : cases) {
        EXPECT_EQ(DownloadFileName(url), name) << url;
    }
}

TEST_F(DownloadTest, CompleteInstallerWithLengthIsStartedAndTheProcessEnds) {
    Prepare("full");
    PrintingListener printing;
    task_.listener = &printing;
    // The child process exits with 0 once the installer is started. The file and the marker are on
    // disk, so the parent can still check them afterwards.
    EXPECT_EXIT(HttpDownload().Download(task_), ::testing::ExitedWithCode(0), "progress:100\n");
    EXPECT_EQ(ReadFile(Target()), installer_);
    EXPECT_TRUE(AppearsWithin(StartedMarker(), 10s));
}

TEST_F(DownloadTest, CompleteInstallerWithoutLengthIsReadToTheEnd) {
    Prepare("nolength");
    // An empty pattern matches any output, so only the exit code and the saved file are checked
    // here.
    EXPECT_EXIT(HttpDownload().Download(task_), ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(ReadFile(Target()), installer_);
    EXPECT_TRUE(AppearsWithin(StartedMarker(), 10s));
}

TEST_F(DownloadTest, OlderFileOfTheSameNameIsReplaced) {
    std::ofstream(Target()) << "an older installer that is much shorter";
    Prepare("full");
    EXPECT_EXIT(HttpDownload().Download(task_), ::testing::ExitedWithCode(0), "");
    // The equality shows the download fully replaced the older, shorter content.
    EXPECT_EQ(ReadFile(Target()), installer_);
}

TEST_F(DownloadTest, ProgressIsShownOnlyWhenTheWholePercentChanges) {
    Prepare("full");
    task_.md5 = "00000000000000000000000000000000";  // ends before the start, in this process
    // This failure returns instead of ending the process, so listener_ in this process holds every
    // percent.
    ASSERT_EQ(OutcomeCode(HttpDownload().Download(task_)), kDownloadInstallerFailed);
    const std::vector<int> percents = listener_.percents();
    ASSERT_FALSE(percents.empty());
    // Strictly increasing, so no percent is reported twice.
    for (size_t i = 1; i < percents.size(); ++i) {
        EXPECT_LT(percents[i - 1], percents[i]);
    }
    EXPECT_EQ(percents.back(), 100);
}

struct FailureCase {
    const char* route;
    const char* reason;  // how the failure's message begins
};

TEST_F(DownloadTest, BrokenTransfersFailAndLeaveNoFile) {
    const FailureCase cases[] = {
        {"cut", "the transfer"},    // connection closed before the announced length
        {"short", "the transfer"},  // body ended cleanly before the announced length
        {"missing", "cannot ask for the installer's length"},  // error status: nothing is written
    };
    // Prepare resets the task for each row, while listener_ keeps its count across rows, so closes
    // staying 0 means no row closed the window.
    for (const FailureCase& row : cases) {
        Prepare(row.route);
        const Result<void> outcome = HttpDownload().Download(task_);
        ASSERT_FALSE(outcome) << row.route;
        EXPECT_EQ(outcome.error().code, kDownloadTransferFailed) << row.route;
        // rfind from position 0 checks only whether the message begins with reason.
        EXPECT_EQ(outcome.error().message.rfind(row.reason, 0), 0u) << outcome.error().message;
        EXPECT_FALSE(std::filesystem::exists(Target())) << row.route;
        EXPECT_EQ(listener_.closes(), 0) << row.route;
    }
}

TEST_F(DownloadTest, UnreachableServerFails) {
    Prepare("full");
    // The server is stopped before the call, so the connection itself fails.
    loopback_.Stop();
    EXPECT_EQ(OutcomeCode(HttpDownload().Download(task_)), kDownloadTransferFailed);
    EXPECT_FALSE(std::filesystem::exists(Target()));
}

TEST_F(DownloadTest, MoreThanAnnouncedClosesTheWindowWithoutStarting) {
    Prepare("long");
    // Code 0 here is a success that stops without starting, as the absent file confirms.
    EXPECT_EQ(OutcomeCode(HttpDownload().Download(task_)), 0);
    EXPECT_EQ(listener_.closes(), 1);
    EXPECT_FALSE(std::filesystem::exists(Target()));
}

TEST_F(DownloadTest, DamagedInstallerIsDeletedAndNeverStarted) {
    Prepare("full");
    task_.md5 = Md5Of("another build");
    platform::LogCapture log;
    EXPECT_EQ(OutcomeCode(HttpDownload().Download(task_)), kDownloadInstallerFailed);
    // Exactly one error-severity line is expected in the capture.
    EXPECT_EQ(log.Texts(platform::LogSeverity::Error), std::vector<std::string>{"升级失败"});
    EXPECT_FALSE(std::filesystem::exists(Target()));
    EXPECT_FALSE(std::filesystem::exists(StartedMarker()));
}

TEST_F(DownloadTest, UpperCaseDigestOfTheRightFileIsAccepted) {
    Prepare("full");
    std::string upper = task_.md5;
    for (char& c : upper) {
        // Casting through unsigned char keeps std::toupper within its defined input range for any
        // char value.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    task_.md5 = upper;
    EXPECT_EXIT(HttpDownload().Download(task_), ::testing::ExitedWithCode(0), "");
}

TEST_F(DownloadTest, InstallerThatDoesNotStartIsKept) {
    Prepare("text");
    task_.md5 = Md5Of("this is not a program\n");
    platform::LogCapture log;
    // The digest matches, so the file passes the check and is kept, but starting it fails.
    EXPECT_EQ(OutcomeCode(HttpDownload().Download(task_)), kDownloadInstallerFailed);
    EXPECT_EQ(log.Texts(platform::LogSeverity::Error), std::vector<std::string>{"升级失败"});
    EXPECT_EQ(ReadFile(Target()), "this is not a program\n");
}

TEST_F(DownloadTest, EmptyInstallerDoesNotStart) {
    Prepare("empty");
    // The digest is taken of the same empty body, so the check passes and the failure comes from
    // starting the file.
    task_.md5 = Md5Of("");
    EXPECT_EQ(OutcomeCode(HttpDownload().Download(task_)), kDownloadInstallerFailed);
    EXPECT_TRUE(std::filesystem::exists(Target()));
}

TEST_F(DownloadTest, CancelledOptionalDownloadDeletesThePartAndClosesTheWindow) {
    // The true run cancels before the download begins; the false run cancels from the first
    // progress call, once bytes are arriving.
    for (const bool cancelFirst : {true, false}) {
        Prepare("full");
        task_.cancel.store(cancelFirst);
        listener_.onProgress = [this](int) { task_.cancel.store(true); };
        // listener_ counts across both runs, so each run is checked for exactly one more close.
        const int closesBefore = listener_.closes();
        EXPECT_EQ(OutcomeCode(HttpDownload().Download(task_)), 0) << cancelFirst;
        EXPECT_EQ(listener_.closes(), closesBefore + 1) << cancelFirst;
        EXPECT_FALSE(std::filesystem::exists(Target())) << cancelFirst;
        EXPECT_FALSE(std::filesystem::exists(StartedMarker())) << cancelFirst;
    }
}

TEST_F(DownloadTest, QuittingStopsEvenAForcedDownloadWithoutClosingOrEnding) {
    // Even with forced set, a stop requested from the first progress call makes Download return
    // success with no close, no file and no start.
    Prepare("full", 2);
    std::stop_source quit;
    task_.stop = quit.get_token();
    listener_.onProgress = [&quit](int) { quit.request_stop(); };
    EXPECT_TRUE(HttpDownload().Download(task_));
    EXPECT_EQ(listener_.closes(), 0);
    EXPECT_FALSE(std::filesystem::exists(Target()));
    EXPECT_FALSE(std::filesystem::exists(StartedMarker()));
}

TEST_F(DownloadTest, CancelledForcedDownloadEndsTheProcess) {
    Prepare("full", 2);
    // Cancelling this forced download ends the process with code 0 instead of returning, so it
    // runs under EXPECT_EXIT; neither the file nor the marker is left behind.
    listener_.onProgress = [this](int) { task_.cancel.store(true); };
    EXPECT_EXIT(HttpDownload().Download(task_), ::testing::ExitedWithCode(0), "");
    EXPECT_FALSE(std::filesystem::exists(Target()));
    EXPECT_FALSE(std::filesystem::exists(StartedMarker()));
}

}  // namespace
