// The built program as a user starts it: a fresh account, the identity tool run beforehand, a stand-in
// statistics agent beside the program, and a loopback update server that offers a newer version.

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>

#include <QProcess>
#include <QProcessEnvironment>

#include "OnlineUiSupport.h"
#include "online/InstallUuid.h"
#include "online/OnlineTestSupport.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The version the loopback server offers, which the program has to write to configure.ini.
constexpr const char* kOfferedVersion = "1.0.1721.0";

// TARVO_BIN_DIR if set, else build/bin relative to the working directory.
fs::path BuiltBin() {
    const char* bin = std::getenv("TARVO_BIN_DIR");
    return bin ? fs::path(bin) : fs::path("build/bin");
}

// Waits, up to limit, for done() to hold while a child process works.
bool HoldsWithin(const std::function<bool()>& done, std::chrono::seconds limit) {
    // Polls every 20 ms and evaluates done before the deadline check, so a condition that already
    // holds returns true at once.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

class ProgramTest : public ::testing::Test {
  protected:
    ProgramTest() {
        TestApp();
        // A bin folder of our own: the program looks for the agent beside its own executable.
        fs::create_directories(bin_);
        fs::copy_file(BuiltBin() / "Tarvoclipsqueeze", bin_ / "Tarvoclipsqueeze");
        // The skin folder is linked rather than copied, so the program finds it beside its copied
        // executable.
        fs::create_directory_symlink(fs::absolute(BuiltBin() / "skin"), bin_ / "skin");
        const fs::path agent = bin_ / "TarvoDriveDS";
        // The script writes its argument count and then its first argument to a .part file and
        // renames it, so the .args file appears complete in one step and is never read half
        // written.
        std::ofstream(agent) << "#!/bin/sh\n"
                                "{ printf '%s\\n' \"$#\"; printf '%s' \"$1\"; } > \"$0.args.part\"\n"
                                "mv \"$0.args.part\" \"$0.args\"\n";
        // owner_all includes execute, which the program needs to start the script.
        fs::permissions(agent, fs::perms::owner_all);

        server_.server().Get("/file/Channel/clipsqueeze/newversion.htm", [this](const httplib::Request& req,
                                                                                httplib::Response& res) {
            std::lock_guard guard(lock_);
            // Keeps the full request target with its query; this runs on the server's thread, so
            // it is read through Target under the same lock.
            target_ = req.target;
            res.set_content(std::string("{\"version\":\"") + kOfferedVersion + "\",\"md5\":\"" +
                                std::string(32, 'b') + "\",\"update\":0,\"information\":\"新版本\"}",
                            "text/html");
        });
        server_.Start();
    }
    ~ProgramTest() override {
        // Kills a program a test left running, waiting up to 10000 ms for it to end.
        if (program_.state() != QProcess::NotRunning) {
            program_.kill();
            program_.waitForFinished(10000);
        }
    }

    // Runs a program of the build to its end and gives its exit code.
    static int RunToEnd(const fs::path& program, const QStringList& arguments) {
        QProcess process;
        process.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
        process.start(QString::fromStdString(program.string()), arguments);
        // -1 stands for both a timeout after 30000 ms and an abnormal exit, so neither can pass
        // for the 0 the test demands.
        if (!process.waitForFinished(30000)) {
            return -1;
        }
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

    std::string Target() {
        std::lock_guard guard(lock_);
        return target_;
    }

    TempAccount account_;
    fs::path bin_ = account_.home() / "bin";
    LoopbackServer server_;
    QProcess program_;
    std::mutex lock_;
    std::string target_;
};

TEST_F(ProgramTest, StartRemembersTheOfferedVersionAndReportsTheToolsIdentifier) {
    ASSERT_EQ(RunToEnd(BuiltBin() / "TarvoCreateUUID", {"Tarvoclipsqueeze"}), 0);
    const std::string id = ReadFile(account_.registryRoot() /
                                    "HKEY_LOCAL_MACHINE/SOFTWARE/Wow6432Node/Tarvo Software/UUID.value");
    ASSERT_FALSE(id.empty());
    WriteString(kUpdateServer, server_.BaseUrl());

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // offscreen lets the child show its windows without a display.
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    program_.setProcessEnvironment(environment);
    program_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program_.start(QString::fromStdString((bin_ / "Tarvoclipsqueeze").string()), {});
    ASSERT_TRUE(program_.waitForStarted(10000));

    const fs::path arguments = bin_ / "TarvoDriveDS.args";
    // The .args file exists only after the script's rename.
    ASSERT_TRUE(HoldsWithin([&] { return fs::exists(arguments); }, 30s)) << "the agent was not started";
    // The tool's identifier may hold "+" and "/", which the report carries cleaned.
    EXPECT_EQ(ReadFile(arguments),
              "1\n101|100001|XaDk|" + CleanInstallUuid(id) + "|1.0.1720.0|Tarvoclipsqueeze||1.0.1720.0");

    // These keys are written by the program's start-up check while it runs, so they are polled
    // rather than read once.
    ASSERT_TRUE(
        HoldsWithin([] { return ReadInt(kRemind) == 1 && ReadString(kVersion) == kOfferedVersion; }, 30s))
        << "configure.ini was not written";
    const std::string target = Target();
    const std::string prefix = "/file/Channel/clipsqueeze/newversion.htm?timestamp=";
    ASSERT_TRUE(IsPrefixAndDigits(target, prefix)) << target;
    // The stamp is milliseconds since the epoch and must lie within 10 minutes, 600000 ms, of the
    // test's clock.
    const long long stamp = std::stoll(target.substr(prefix.size()));
    const long long now = std::chrono::duration_cast<std::chrono::milliseconds>(
                              std::chrono::system_clock::now().time_since_epoch())
                              .count();
    EXPECT_LT(std::llabs(now - stamp), 10LL * 60 * 1000) << "the stamp is the time of the request";
    // The destructor kills the program this leaves running.
    EXPECT_EQ(program_.state(), QProcess::Running) << "the program waits at the upgrade prompt";
}

}  // namespace
