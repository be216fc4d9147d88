#include <atomic>
#include <filesystem>
#include <thread>

#include <QProcess>
#include <QProcessEnvironment>

#include "AppFixture.h"
#include "app/SingleInstance.h"

namespace {

using SingleInstanceTest = AppTest;

TEST_F(SingleInstanceTest, OnlyTheFirstHoldsTheLockAndALaterOneAsksItToShow) {
    SingleInstance first;
    ASSERT_TRUE(first.Acquire());
    int activations = 0;
    ASSERT_TRUE(first.Listen([&activations] { ++activations; }));

    SingleInstance second;
    EXPECT_FALSE(second.Acquire());
    // The second start blocks on its socket; the first answers from this thread's event loop.
    std::atomic<int> answered{-1};
    std::thread later([&second, &answered] { answered = second.AskFirstToShow() ? 1 : 0; });
    EXPECT_TRUE(PumpUntil([&answered] { return answered != -1; }));
    later.join();
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(activations, 1);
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
    void Start(QProcess& process) {
        process.setProcessEnvironment(QProcessEnvironment::systemEnvironment());  // the account's
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(program_, {});
        ASSERT_TRUE(process.waitForStarted(10000));
    }

    QString program_;
    QProcess first_;
};

TEST_F(BuiltProgramTest, ASecondStartRaisesTheFirstAndExitsWithZero) {
    Start(first_);
    const std::filesystem::path socket = account_.home() / "Tarvoclipsqueeze.socket";
    ASSERT_TRUE(PumpUntil([&socket] { return std::filesystem::exists(socket); }))
        << first_.readAll().toStdString();
    // The first start made its working folders.
    const std::filesystem::path data = account_.configHome() / "Tarvo Software" / "Tarvoclipsqueeze";
    EXPECT_TRUE(std::filesystem::is_directory(data / "Config"));
    EXPECT_TRUE(std::filesystem::is_directory(data / "Temp"));
    EXPECT_TRUE(std::filesystem::is_directory(account_.home() / "Tarvoclipsqueeze"));

    QProcess second;
    Start(second);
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
