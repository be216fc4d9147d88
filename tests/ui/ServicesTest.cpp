#include <QSystemTrayIcon>

#include <gtest/gtest.h>

#include "TestWindow.h"
#include "ui/FileDialogs.h"
#include "ui/TrayIcon.h"
#include "ui/WindowMessages.h"

namespace {

TEST(TrayIcon, ActivationsArriveAsTheMouseMessages) {
    SkinFolder skins;
    skins.Write("empty.xml", "<Window><VerticalLayout/></Window>");
    TestWindow window("empty.xml");
    ASSERT_TRUE(window.Create(nullptr, "tray"));
    CTrayIconUI tray(&window, 1254, 128, QIcon(), "Tarvoclipsqueeze");
    emit tray.Icon().activated(QSystemTrayIcon::Context);
    emit tray.Icon().activated(QSystemTrayIcon::Trigger);
    emit tray.Icon().activated(QSystemTrayIcon::Unknown);
    DrainEvents();
    EXPECT_EQ(window.posted,
              (std::vector<Seen>{{"1254", "", 128, kMouseRightDown}, {"1254", "", 128, kMouseLeftDown}}));
}

TEST(FileDialogs, NameFilterIgnoresCase) {
    EXPECT_EQ(MakeNameFilter("视频", "*.mp4;*.M3u8"), QString::fromUtf8("视频 (*.[mM][pP]4 *.[mM]3[uU]8)"));
}

TEST(FileDialogs, ScriptedAnswersComeInOrderThenCancel) {
    ScriptedFileDialogs script;
    script.QueueFiles({"/a/1.mp4", "/a/2.mp4"});
    script.QueueFolder("/videos");
    SetFileDialogs(&script);
    EXPECT_EQ(FileDialogs().OpenFiles(nullptr, "视频", "*.mp4"),
              (std::vector<std::string>{"/a/1.mp4", "/a/2.mp4"}));
    EXPECT_TRUE(FileDialogs().OpenFiles(nullptr, "again", "*.mp4").empty());
    EXPECT_EQ(FileDialogs().PickFolder(nullptr, "选择视频存放目录"), "/videos");
    EXPECT_EQ(FileDialogs().PickFolder(nullptr, "more"), std::nullopt);
    EXPECT_EQ(script.asked, (std::vector<QString>{"视频", "again", "选择视频存放目录", "more"}));
    SetFileDialogs(nullptr);
    EXPECT_NE(&FileDialogs(), &script);
}

}  // namespace
