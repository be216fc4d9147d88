#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <QProcess>
#include <QProcessEnvironment>

#include "AppFixture.h"
#include "app/SingleInstance.h"

namespace {

using SingleInstanceTest = AppTest;

TEST_F(SingleInstanceTest, OnlyTheFirstHoldsTheLockAndALaterOneHandsItsPathsOver) {
    SingleInstance first;
    ASSERT_TRUE(first.Acquire());
    std::vector<std::vector<std::string>> activations;
    ASSERT_TRUE(first.Listen(
        [&activations](const std::vector<std::string>& paths) { activations.push_back(paths); }));

    SingleInstance second;
    EXPECT_FALSE(second.Acquire());
    // Names with spaces, line breaks, percent signs and non-ASCII letters arrive as they were.
    const std::vector<std::vector<std::string>> handed = {
        {}, {"/home/u/My Videos/a b.mp4", "/tmp/odd\nname%20.png", "/tmp/照片.jpg"}};
    for (const auto& paths : handed) {
        // The second start blocks on its socket; the first answers from this thread's event loop.
        std::atomic<int> answered{-1};
        std::thread later([&] { answered = second.AskFirstToShow(paths) ? 1 : 0; });
        EXPECT_TRUE(PumpUntil([&answered] { return answered != -1; }));
        later.join();
        EXPECT_EQ(answered, 1);
    }
    EXPECT_EQ(activations, handed);
}

TEST_F(SingleInstanceTest, WithoutAListeningFirstInstanceNobodyAnswers) {
    SingleInstance first;
    ASSERT_TRUE(first.Acquire());
    SingleInstance second;
    EXPECT_FALSE(second.Acquire());
    EXPECT_FALSE(second.AskFirstToShow());
}

TEST_F(SingleInstanceTest, TheLockIsFreeAgainWhenTheFirstEnds) {
    {
        SingleInstance first;
        ASSERT_TRUE(first.Acquire());
    }
    SingleInstance next;
    EXPECT_TRUE(next.Acquire());
}

// The built program: a fresh account, started twice.
class BuiltProgramTest : public AppTest {
  protected:
    void SetUp() override {
        program_ = QString::fromUtf8(std::getenv("TARVO_BIN_DIR")) + "/Tarvoclipsqueeze";
        ASSERT_TRUE(std::filesystem::exists(program_.toStdString()));
    }
    void TearDown() override {
        if (first_.state() != QProcess::NotRunning) {
            first_.kill();
            first_.waitForFinished(10000);
        }
    }
    void Start(QProcess& process, const QStringList& arguments = {}) {
        process.setProcessEnvironment(QProcessEnvironment::systemEnvironment());  // the account's
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(program_, arguments);
        ASSERT_TRUE(process.waitForStarted(10000));
    }
    // Waits until the first start listens on its socket (its window is up).
    void WaitUntilListening() {
        const std::filesystem::path socket = account_.home() / "Tarvoclipsqueeze.socket";
        ASSERT_TRUE(PumpUntil([&socket] { return std::filesystem::exists(socket); }))
            << first_.readAll().toStdString();
    }
    // Starts the program a second time with arguments and checks it hands over and exits with zero.
    void StartSecondAndExpectItShown(const QStringList& arguments = {}) {
        QProcess second;
        Start(second, arguments);
        ASSERT_TRUE(second.waitForFinished(10000));
        EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(second.exitCode(), 0);
        QByteArray said;
        ASSERT_TRUE(PumpUntil([&] {
            said += first_.readAll();
            return said.contains("shown at the request of a second start");
        })) << said.toStdString();
        EXPECT_EQ(first_.state(), QProcess::Running);
    }

    QString program_;
    QProcess first_;
};

TEST_F(BuiltProgramTest, ASecondStartRaisesTheFirstAndExitsWithZero) {
    Start(first_);
    WaitUntilListening();
    // The first start made its working folders.
    const std::filesystem::path data = account_.configHome() / "Tarvo Software" / "Tarvoclipsqueeze";
    EXPECT_TRUE(std::filesystem::is_directory(data / "Config"));
    EXPECT_TRUE(std::filesystem::is_directory(data / "Temp"));
    EXPECT_TRUE(std::filesystem::is_directory(account_.home() / "Tarvoclipsqueeze"));

    StartSecondAndExpectItShown();
    // The program keeps its diagnostics in its log file as well.
    std::ifstream log(data / "Log" / "Tarvoclipsqueeze.log");
    const std::string logged((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(logged.find(" INFO shown at the request of a second start\n"), std::string::npos) << logged;
}

// An installation into a prefix of its own: every file in its standard place, and the installed
// program finds its skin there and takes the files of a second start.
TEST_F(BuiltProgramTest, TheInstalledProgramStartsAndTakesFilesFromASecondStart) {
    const std::filesystem::path prefix = account_.home() / "prefix";
    QProcess install;
    install.start(TARVO_CMAKE_COMMAND,
                  {"--install", TARVO_BUILD_DIR, "--prefix", QString::fromStdString(prefix)});
    ASSERT_TRUE(install.waitForFinished(120000));
    ASSERT_EQ(install.exitCode(), 0) << install.readAllStandardError().toStdString();
    const std::string id = "com.tarvosoftware.Tarvoclipsqueeze";
    std::vector<std::string> installed = {"bin/Tarvoclipsqueeze",
                                          "bin/tarvoclipsqueeze-cli",
                                          "bin/TarvoCreateUUID",
                                          "share/tarvoclipsqueeze/skin/res.xml",
                                          "share/applications/" + id + ".desktop",
                                          "share/metainfo/" + id + ".metainfo.xml"};
    for (const char* size : {"16x16", "32x32", "64x64", "256x256"}) {
        installed.push_back(std::string("share/icons/hicolor/") + size + "/apps/" + id + ".png");
    }
    for (const std::string& file : installed) {
        EXPECT_TRUE(std::filesystem::is_regular_file(prefix / file)) << file;
    }

    program_ = QString::fromStdString((prefix / "bin/Tarvoclipsqueeze").string());
    Start(first_);
    WaitUntilListening();
    std::ofstream(account_.home() / "clip.mp4") << "x";
    StartSecondAndExpectItShown({QString::fromStdString((account_.home() / "clip.mp4").string())});
}

TEST_F(BuiltProgramTest, ASecondStartThatFindsNobodyListeningExitsQuietly) {
    SingleInstance holder;  // holds the lock without a window behind it
    ASSERT_TRUE(holder.Acquire());
    QProcess second;
    Start(second);
    ASSERT_TRUE(second.waitForFinished(10000));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(second.readAll(), "");
}

}  // namespace
