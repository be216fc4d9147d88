// What reaches the main window from outside its buttons: files and folders from the command line, a
// second start or a drop, each going to the list that takes it, and the keyboard shortcuts.

#include <filesystem>

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include "ListsFixture.h"
#include "ui/WindowImplBase.h"

namespace {

namespace fs = std::filesystem;

class WindowInputTest : public MainWindowTest {
  protected:
    // Collects the label text of each row in the list's row order, so one equality checks both
    // which files were listed and in what order.
    std::vector<QString> Names(const char* list, const char* label) {
        std::vector<QString> names;
        for (int32_t id : RowIds(*Find<CListUI>(list))) {
            names.push_back(RowText(*Find<CListUI>(list), id, label));
        }
        return names;
    }
    // Looks the prompt box up among all open windows by class name and gives nullptr when none is
    // open; PromptText dereferences that result directly, so it may only be called while a prompt
    // shows.
    WindowImplBase* Prompt() {
        for (WindowImplBase* window : WindowImplBase::AllWindows()) {
            if (window->GetWindowClassName() == "PromptBoxDialog") {
                return window;
            }
        }
        return nullptr;
    }
    QString PromptText() { return Prompt()->GetPaintManager().FindControl<CLabelUI>("msgText")->GetText(); }
};

TEST_F(WindowInputTest, FilesAndFoldersGoToTheirListsAndOthersAreNamed) {
    Open();
    const fs::path folder = files_ / "camera";
    fs::create_directory(folder);
    for (const char* name : {"b.mov", "a.png", "c.JPEG", "notes.txt"}) {
        WriteText(folder / name, "x");
    }
    for (const char* name : {"z.jpe", "clip.mp4", "readme.md"}) {
        WriteText(files_ / name, "x");
    }

    // The test never writes gone.mp4, so one path names a file that does not exist. The order of
    // the arguments is the order in which the lists are expected to fill.
    window_->AddIncomingPaths({(files_ / "z.jpe").string(), folder.string(), (files_ / "clip.mp4").string(),
                               (files_ / "readme.md").string(), (files_ / "gone.mp4").string()});
    ASSERT_TRUE(WaitForAdding());

    // Rows follow the order of the paths handed in, with a folder's entries taken by name. So
    // b.mov from the folder comes before clip.mp4, named after the folder, and z.jpe, named first,
    // leads the images. c.JPEG being taken shows the extension is matched without regard to case.
    EXPECT_EQ(Names("videoList", "fileNameLabel"), (std::vector<QString>{"b.mov", "clip.mp4"}));
    EXPECT_EQ(Names("image-list", "fileNameLabel"), (std::vector<QString>{"z.jpe", "a.png", "c.JPEG"}));
    // The folder scan passes over what is not media, as the add-folder buttons do; a file named on its
    // own that no list takes is said, and one that is gone is left out.
    EXPECT_EQ(CountWindows("PromptBoxDialog"), 1u);
    EXPECT_TRUE(PromptText().contains("readme.md")) << PromptText().toStdString();
    EXPECT_FALSE(PromptText().contains("notes.txt"));
    // Tab 0 stays shown because videos were among what was added.
    EXPECT_EQ(Find<CTabLayoutUI>("main-tab")->GetCurSel(), 0);
    // The prompt closes asynchronously, so the test pumps events until it is gone rather than
    // leaving it open past this test.
    Prompt()->Close(1);
    ASSERT_TRUE(PumpUntil([] { return CountWindows("PromptBoxDialog") == 0; }));
}

TEST_F(WindowInputTest, OnlyImagesShowTheImageTabAndNothingRefusedAsksNothing) {
    Open();
    WriteText(files_ / "p.gif", "x");
    window_->AddIncomingPaths({(files_ / "p.gif").string()});
    ASSERT_TRUE(WaitForAdding());
    // With only images added, the window switches to tab 1.
    EXPECT_EQ(Find<CTabLayoutUI>("main-tab")->GetCurSel(), 1);
    EXPECT_EQ(CountWindows("PromptBoxDialog"), 0u);
    // An empty call adds nothing, opens no prompt and leaves the shown tab as it was.
    window_->AddIncomingPaths({});
    EXPECT_EQ(Find<CTabLayoutUI>("main-tab")->GetCurSel(), 1);
}

// A drop anywhere on the window goes through the same sorting; what is not a local file is ignored.
TEST_F(WindowInputTest, DroppedFilesAreAdded) {
    Open();
    WriteText(files_ / "d.mkv", "x");
    WriteText(files_ / "e.bmp", "x");
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString((files_ / "d.mkv").string())),
                  QUrl::fromLocalFile(QString::fromStdString((files_ / "e.bmp").string())),
                  QUrl("https://example.org/f.mp4")});
    QWidget* target = window_->GetWidget();
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // The enter event is sent and checked before the drop, the order of a real drag, where a
    // window that refuses the enter is never offered the drop.
    QApplication::sendEvent(target, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    EXPECT_TRUE(drop.isAccepted());
    // Adding goes on after the drop event returns, so rows are read only after WaitForAdding.
    ASSERT_TRUE(WaitForAdding());
    EXPECT_EQ(Names("videoList", "fileNameLabel"), (std::vector<QString>{"d.mkv"}));
    EXPECT_EQ(Names("image-list", "fileNameLabel"), (std::vector<QString>{"e.bmp"}));

    // Data holding only text and no URLs is refused at the enter, so nothing could be dropped.
    QMimeData text;
    text.setText("just words");
    QDragEnterEvent refused(QPoint(10, 10), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &refused);
    EXPECT_FALSE(refused.isAccepted());
}

// Each shortcut acts on the list of the tab that shows.
TEST_F(WindowInputTest, ShortcutsActOnTheShownList) {
    Open();
    QWidget* widget = window_->GetWidget();
    // Shortcuts reach the window only while it is active, so the test activates it and pumps until
    // the platform agrees before pressing any key.
    QApplication::setActiveWindow(widget);
    ASSERT_TRUE(PumpUntil([widget] { return widget->isActiveWindow(); }));
    for (const char* name : {"a.mp4", "b.mov"}) {
        WriteText(files_ / name, "x");
    }
    const fs::path folder = files_ / "pictures";
    fs::create_directory(folder);
    WriteText(folder / "p.png", "x");

    // Ctrl+O takes the queued files in place of a real file dialog. The rows are checked at once,
    // with no WaitForAdding, so files picked this way must be listed by the time keyClick returns.
    dialogs_.QueueFiles({(files_ / "a.mp4").string(), (files_ / "b.mov").string()});
    QTest::keyClick(widget, Qt::Key_O, Qt::ControlModifier);
    ASSERT_EQ(Names("videoList", "fileNameLabel"), (std::vector<QString>{"a.mp4", "b.mov"}));

    CListUI& videos = *Find<CListUI>("videoList");
    const std::vector<int32_t> ids = RowIds(videos);
    // Every box is cleared first, so the checks below show that Ctrl+A set each row's box and the
    // header box too.
    for (int32_t id : ids) {
        RowPart<CCheckBoxUI>(videos, id, "videocheckBox")->SetCheck(false);
    }
    QTest::keyClick(widget, Qt::Key_A, Qt::ControlModifier);
    for (int32_t id : ids) {
        EXPECT_TRUE(RowPart<CCheckBoxUI>(videos, id, "videocheckBox")->GetCheck());
    }
    EXPECT_TRUE(Find<CCheckBoxUI>("videoCheckBoxAll")->GetCheck());

    // Only b.mov stays checked, so Delete, which removes the checked rows, leaves a.mp4.
    RowPart<CCheckBoxUI>(videos, ids[0], "videocheckBox")->SetCheck(false);
    QTest::keyClick(widget, Qt::Key_Delete);
    EXPECT_EQ(Names("videoList", "fileNameLabel"), (std::vector<QString>{"a.mp4"}));

    // Showing the image tab makes the next shortcut act on the image list. Ctrl+Shift+O adds the
    // queued folder, whose scan runs asynchronously, hence the wait, and the video list stays as
    // it was.
    Find<COptionUI>("compress-image")->Activate();
    dialogs_.QueueFolder(folder.string());
    QTest::keyClick(widget, Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(WaitForAdding());
    EXPECT_EQ(Names("image-list", "fileNameLabel"), (std::vector<QString>{"p.png"}));
    EXPECT_EQ(Names("videoList", "fileNameLabel"), (std::vector<QString>{"a.mp4"}));
}

}  // namespace
