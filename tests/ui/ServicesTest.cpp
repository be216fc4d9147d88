/*
 * Tests the desktop services: tray icon activations posted to the window as mouse messages, and
 * the file dialog name filter. It also covers the swappable dialog provider, the real folder
 * picker's remembered folder, and the xdg-open launcher's argument passing and failure reporting.
 * Tests that replace a shared provider, program or handler reset it at their end so later tests
 * get the defaults back.
 */
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <QApplication>
#include <QFileDialog>
#include <QSystemTrayIcon>
#include <QTimer>

#include <gtest/gtest.h>

#include "TestWindow.h"
#include "support/QtTestApp.h"
#include "support/TempDir.h"
#include "ui/DesktopOpener.h"
#include "ui/FileDialogs.h"
#include "ui/TrayIcon.h"
#include "ui/WindowMessages.h"

namespace {

TEST(TrayIcon, ActivationsArriveAsTheMouseMessages) {
    SkinFolder skins;
    skins.Write("empty.xml", "<Window><VerticalLayout/></Window>");
    TestWindow window("empty.xml");
    ASSERT_TRUE(window.Create(nullptr, "tray"));
    // The tray posts message 1254 to the window with 128 as wParam and the mouse message in
    // lParam, as the expected Seen values show.
    CTrayIconUI tray(&window, 1254, 128, QIcon(), "Tarvoclipsqueeze");
    emit tray.Icon().activated(QSystemTrayIcon::Context);
    emit tray.Icon().activated(QSystemTrayIcon::Trigger);
    emit tray.Icon().activated(QSystemTrayIcon::Unknown);
    // The activations are posted, so they reach HandleCustomMessage only once queued events are
    // processed.
    DrainEvents();
    // Context becomes a right-button press and Trigger a left-button press. Unknown posts nothing,
    // so only two entries arrive.
    EXPECT_EQ(window.posted,
              (std::vector<Seen>{{"1254", "", 128, kMouseRightDown}, {"1254", "", 128, kMouseLeftDown}}));
}

TEST(FileDialogs, NameFilterIgnoresCase) {
    // Each letter of a pattern becomes a bracket holding its lower and upper case, and digits stay
    // as they are. The semicolon between patterns becomes a space, so "*.M3u8" gives
    // "*.[mM]3[uU]8".
    EXPECT_EQ(MakeNameFilter("视频", "*.mp4;*.M3u8"), QString::fromUtf8("视频 (*.[mM][pP]4 *.[mM]3[uU]8)"));
}

TEST(FileDialogs, ScriptedAnswersComeInOrderThenCancel) {
    ScriptedFileDialogs script;
    // File answers and folder answers are queued apart. The second OpenFiles finds no file answer
    // left and returns empty, even though a folder answer is still waiting.
    script.QueueFiles({"/a/1.mp4", "/a/2.mp4"});
    script.QueueFolder("/videos");
    SetFileDialogs(&script);
    EXPECT_EQ(FileDialogs().OpenFiles(nullptr, "视频", "*.mp4"),
              (std::vector<std::string>{"/a/1.mp4", "/a/2.mp4"}));
    EXPECT_TRUE(FileDialogs().OpenFiles(nullptr, "again", "*.mp4").empty());
    EXPECT_EQ(FileDialogs().PickFolder(nullptr, "选择视频存放目录"), "/videos");
    EXPECT_EQ(FileDialogs().PickFolder(nullptr, "more"), std::nullopt);
    // Every call records its title, including the calls that got no answer.
    EXPECT_EQ(script.asked, (std::vector<QString>{"视频", "again", "选择视频存放目录", "more"}));
    SetFileDialogs(nullptr);
    // Once the scripted provider is cleared, FileDialogs() returns a different object again.
    EXPECT_NE(&FileDialogs(), &script);
}

// The real folder picker opens in the remembered folder and remembers the folder chosen.
TEST(FileDialogs, TheRealPickerStartsInTheRememberedFolderAndRemembersTheChoice) {
    TempDir dir;
    std::filesystem::create_directory(dir.path() / "chosen");
    const QString start = QString::fromStdString(dir.path().string());
    std::vector<std::string> saved;
    // The memory is a pair of callbacks: the first gives the folder to start in, the second
    // receives each chosen folder.
    SetDialogFolderMemory({[&dir] { return dir.path().string(); },
                           [&saved](const std::string& folder) { saved.push_back(folder); }});
    QString shownFolder;
    // PickFolder runs its own modal loop and returns only when the dialog closes. So the dialog is
    // driven from a timer queued beforehand, which waits for the modal dialog to appear and then
    // accepts a selection.
    QTimer::singleShot(0, [&shownFolder, &start] {
        PumpUntil([] { return qobject_cast<QFileDialog*>(QApplication::activeModalWidget()) != nullptr; });
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        shownFolder = dialog->directory().absolutePath();
        dialog->selectFile(start + "/chosen");
        QMetaObject::invokeMethod(dialog, "accept");
    });
    const auto picked = FileDialogs().PickFolder(nullptr, "pick");
    // Cleared right after the call, before any assertion below can end the test.
    SetDialogFolderMemory({});
    EXPECT_EQ(shownFolder, start);
    ASSERT_TRUE(picked.has_value());
    EXPECT_EQ(*picked, (dir.path() / "chosen").string());
    EXPECT_EQ(saved, std::vector<std::string>{*picked});
}

// The opener hands the target to xdg-open as its one argument; when xdg-open is missing or fails,
// the failure handler names the target.
TEST(DesktopOpener, FailuresAreToldWithTheTarget) {
    TempDir dir;
    const std::string record = (dir.path() / "args").string();
    struct Case {
        const char* script;  // body of the stand-in xdg-open; nullptr: there is none
        bool started;
        bool failureTold;
    };
    // The cases are a script that exits 0, a script that exits 3, and no program file at all.
    const std::vector<Case> cases = {
        {"printf '%s|' \"$@\" > \"$RECORD\"; exit 0", true, false},
        {"printf '%s|' \"$@\" > \"$RECORD\"; exit 3", true, true},
        {nullptr, false, true},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(record);
        const std::filesystem::path program = dir.path() / "xdg-open";
        // The program file is removed each round, so the last case really finds nothing at that
        // path.
        std::filesystem::remove(program);
        if (c.script) {
            // The script writes each argument followed by "|" into the record file. One argument x
            // leaves "x|", while an argument split in two would leave two bars.
            std::ofstream(program) << "#!/bin/sh\nRECORD='" << record << "'\n" << c.script << "\n";
            // The file needs the execute bit to be started as a program.
            std::filesystem::permissions(program, std::filesystem::perms::owner_all);
        }
        DesktopOpener::SetProgram(QString::fromStdString(program.string()));
        std::vector<QString> told;
        DesktopOpener::SetFailureHandler([&told](const QString& message) { told.push_back(message); });

        const QString target = QString::fromUtf8("/home/u/输出 folder");
        // Open reports only whether the process started. A non-zero exit is told later through the
        // failure handler, so the exit-3 case returns true and still tells a failure.
        EXPECT_EQ(DesktopOpener::Open(target, QString::fromUtf8("无法打开文件夹")), c.started);
        if (c.failureTold) {
            ASSERT_TRUE(PumpUntil([&told] { return !told.empty(); })) << (c.script ? c.script : "none");
            EXPECT_TRUE(told.front().startsWith(QString::fromUtf8("无法打开文件夹")));
            EXPECT_TRUE(told.front().endsWith(target)) << told.front().toStdString();
        } else {
            ASSERT_TRUE(PumpUntil([&record] { return std::filesystem::exists(record); }));
            // With a predicate that never holds, PumpUntil just pumps events for the given wait.
            // This lets the child's exit be handled before the check that no failure was told.
            PumpUntil([] { return false; }, 300);  // the child's end arrives meanwhile
            EXPECT_TRUE(told.empty());
        }
        if (c.script) {
            ASSERT_TRUE(PumpUntil([&record] { return std::filesystem::exists(record); }));
            std::ifstream in(record);
            // The target arrives as exactly one argument, with its space and non-ASCII characters
            // intact.
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), target.toStdString() + "|");
        }
    }
    DesktopOpener::SetProgram({});
    DesktopOpener::SetFailureHandler({});
}

}  // namespace
