/*
 * Adds a folder of 300 small images through the real main window and checks that the image list
 * creates widgets only for rows in view. Each test starts with AddFolder, which writes the files,
 * opens the window, queues the folder in the scripted dialog and waits for every row. RowText and
 * RowPart scroll a row into view before reading it, so each read also moves the list. That
 * movement is how the tests prove that a row's text, ticks, result and focus follow the row rather
 * than the reused widget.
 */
#include <filesystem>
#include <string>

#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

#include "ListsFixture.h"
#include "app/ImageListView.h"
#include "engine/FormatFileSize.h"
#include "engine/ImageJobFinish.h"

namespace fs = std::filesystem;

namespace {

constexpr int kFiles = 300;

// A folder of a few hundred images added through the real main window: only the rows in view have
// widgets, and whatever a row shows follows it in and out of view.
class ManyRowsTest : public MainWindowTest {
  protected:
    CListUI& List() { return *Find<CListUI>("image-list"); }
    QScrollBar& Bar() { return *List().findChild<QScrollArea*>()->verticalScrollBar(); }
    // For example, NameOf(0) is "p1000.png". The offset keeps every name at four digits, so
    // alphabetical order matches index order, and row i is expected to show file i.
    static std::string NameOf(int i) { return "p" + std::to_string(1000 + i) + ".png"; }
    void AddFolder() {
        const fs::path folder = files_ / "photos";
        fs::create_directory(folder);
        for (int i = 0; i < kFiles; ++i) {
            // File i holds i + 1 bytes, so each row's size label differs and can be matched to its
            // file.
            WriteText(folder / NameOf(i), std::string(static_cast<size_t>(i + 1), 'x'));
        }
        Open();
        dialogs_.QueueFolder(folder.string());
        // The image view is opened before its folder button is used.
        Click("compress-image");
        Click("add-image-dir");
        ASSERT_TRUE(PumpUntil([&] { return List().RowCount() == kFiles; }));
    }
};

TEST_F(ManyRowsTest, OnlyRowsInViewHaveWidgetsAndEveryRowShowsItsFile) {
    AddFolder();
    std::vector<int32_t> ids(kFiles);
    for (int i = 0; i < kFiles; ++i) {
        ids[static_cast<size_t>(i)] = i;
    }
    EXPECT_EQ(RowIds(List()), ids);
    const size_t inView = List().RowsInView().size();
    EXPECT_GT(inView, 0u);
    // The upper bound shows that the list is virtual: far fewer than 300 rows are in view at once.
    EXPECT_LT(inView, 30u);
    // One widget per row in view.
    size_t shown = 0;
    for (const CControlUI* control : List().findChildren<CControlUI*>()) {
        // Row widgets are named "item-" plus a task id, so counting those names counts live row
        // widgets.
        shown += control->GetName().startsWith("item-") ? 1 : 0;
    }
    EXPECT_EQ(shown, inView);

    // Reading the first, second, middle and last rows scrolls the list each time, so the same
    // widgets are reused for different rows.
    for (const int i : {0, 1, kFiles / 2, kFiles - 1}) {
        EXPECT_EQ(RowText(List(), i, "fileNameLabel"), QString::fromStdString(NameOf(i))) << i;
        EXPECT_EQ(RowText(List(), i, "fileSizeLabel"), QString::fromStdString(FormatFileSize(i + 1))) << i;
        EXPECT_EQ(RowPart<CControlUI>(List(), i, "fileNameLabel")->toolTip().toStdString(),
                  (files_ / "photos" / NameOf(i)).string());
        EXPECT_TRUE(RowPart<CCheckBoxUI>(List(), i, "imagecheckBox")->GetCheck()) << i;
        // A row's button tag carries its task id, which is how a click is traced back to its row.
        EXPECT_EQ(RowPart<CControlUI>(List(), i, "imageCompressBtn")->GetTag(), static_cast<uintptr_t>(i));
    }
}

TEST_F(ManyRowsTest, ARowChangedOutOfViewShowsItWhenScrolledInAndItsWidgetCarriesNothingAway) {
    AddFolder();
    const int32_t far = kFiles - 5;
    // With the list at the top, the far row has no widget, so the result below is stored with the
    // row only.
    ASSERT_EQ(List().RowWidget(far), nullptr);
    ImageRowResult result;
    result.taskId = far;
    result.progressText = "完成";
    result.compressButtonText = "压缩完成";
    result.resultSizeText = "612KB";
    result.savingText = "74.29%";
    result.savingColour = 0xFFFF0000;
    window_->GetImageListView().ShowResult(result);
    // This marks row 1 as running, which is checked once the list is scrolled back to the top.
    window_->GetImageListView().OnJobTaken(ImageJobTaken{1});

    // Scrolled in: the far row shows its result.
    EXPECT_EQ(RowText(List(), far, "progress-label"), QString::fromUtf8("完成"));
    EXPECT_TRUE(RowPart<CControlUI>(List(), far, "progress-label")->IsVisible());
    EXPECT_EQ(RowText(List(), far, "imageCompressBtn"), QString::fromUtf8("压缩完成"));
    EXPECT_EQ(RowText(List(), far, "s1Label"), "612KB");
    EXPECT_EQ(RowText(List(), far, "y1Label"), "74.29%");
    EXPECT_EQ(RowPart<CControlUI>(List(), far, "y1Label")->GetTextColor(), 0xFFFF0000u);
    EXPECT_FALSE(RowPart<CControlUI>(List(), far, "imageCompressBtn")->IsEnabled());
    // Its neighbours, on the widgets that showed other rows before, look as the template.
    for (const int32_t other : {far - 1, far + 1}) {
        EXPECT_FALSE(RowPart<CControlUI>(List(), other, "progress-label")->IsVisible()) << other;
        EXPECT_EQ(RowText(List(), other, "imageCompressBtn"), QString::fromUtf8("压 缩")) << other;
        EXPECT_TRUE(RowPart<CControlUI>(List(), other, "imageCompressBtn")->IsEnabled()) << other;
        EXPECT_EQ(RowText(List(), other, "y1Label"), "") << other;
        EXPECT_EQ(RowPart<CControlUI>(List(), other, "y1Label")->GetTextColor(), 0u) << other;
    }
    // Back at the top: row 1 shows its running job, row 0 nothing.
    EXPECT_EQ(RowText(List(), 1, "progress-label"), QString::fromUtf8("正在压缩"));
    EXPECT_EQ(RowText(List(), 1, "imageCompressBtn"), QString::fromUtf8("压缩中"));
    EXPECT_FALSE(RowPart<CControlUI>(List(), 0, "progress-label")->IsVisible());
    // Scrolling back to the top released the far row's widget again.
    EXPECT_EQ(List().RowWidget(far), nullptr);
}

TEST_F(ManyRowsTest, ATickFollowsItsRowAndTheWheelScrollsThreeRowsANotch) {
    AddFolder();
    // The click clears the tick of row 2 only; row 3 stays ticked.
    ClickInRow(List(), 2, "imagecheckBox");
    EXPECT_FALSE(List().Rows().IsTicked(2));
    EXPECT_TRUE(List().Rows().IsTicked(3));

    QWidget* viewport = List().findChild<QScrollArea*>()->viewport();
    Bar().setValue(0);
    // Keyboard focus on a row's button stays with that row: scrolled away, the button's widget shows
    // another row and must not keep the focus.
    QWidget* widget = window_->GetWidget();
    // A widget can take keyboard focus only in the active window, so the test waits until the
    // window is active.
    QApplication::setActiveWindow(widget);
    ASSERT_TRUE(PumpUntil([widget] { return widget->isActiveWindow(); }));
    RowPart<CControlUI>(List(), 1, "imageCompressBtn")->setFocus();
    ASSERT_TRUE(List().RowWidget(1)->isAncestorOf(QApplication::focusWidget()));
    const QPointF at(10, 10);
    // An angle delta of -120 is one notch down, which should move the list by exactly three row
    // heights.
    QWheelEvent down(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &down);
    EXPECT_EQ(Bar().value(), 3 * List().RowHeight());
    EXPECT_EQ(List().RowsInView().front(), 3);
    EXPECT_EQ(List().RowWidget(2), nullptr);
    for (const int32_t id : List().RowsInView()) {
        EXPECT_FALSE(List().RowWidget(id)->isAncestorOf(QApplication::focusWidget())) << id;
    }
    // Four steps of 60 add up to two notches, or six rows. That is more than the three rows
    // scrolled down, so the bar stops at 0.
    for (int i = 0; i < 4; ++i) {  // half notches add up
        QWheelEvent up(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, 60), Qt::NoButton, Qt::NoModifier,
                       Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &up);
    }
    EXPECT_EQ(Bar().value(), 0);
    EXPECT_FALSE(RowPart<CCheckBoxUI>(List(), 2, "imagecheckBox")->GetCheck());
    EXPECT_TRUE(RowPart<CCheckBoxUI>(List(), 3, "imagecheckBox")->GetCheck());
    // Compress all takes the ticked rows only.
    EXPECT_EQ(List().Rows().TickedCount(), static_cast<size_t>(kFiles - 1));
}

}  // namespace
