#include <condition_variable>
#include <filesystem>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

#include "ListsFixture.h"
#include "app/FileListScan.h"
#include "app/ImageListView.h"
#include "app/ListMessages.h"
#include "app/RowMenus.h"
#include "app/VideoListView.h"
#include "engine/FormatFileSize.h"
#include "engine/ImageCompressor.h"
#include "engine/ImageQueue.h"
#include "settings/ConfigKeys.h"
#include "settings/dialogs/FolderOpener.h"
#include "support/TestImages.h"
#include "tests/support/Gate.h"

namespace fs = std::filesystem;

namespace {

class ImageListTest : public MainWindowTest {
  protected:
    CListUI& List() { return *Find<CListUI>("image-list"); }
    QString Text(int32_t taskId, const char* name) { return RowText(List(), taskId, name); }
    CButtonUI* CompressButton(int32_t taskId) {
        return RowPart<CButtonUI>(List(), taskId, "imageCompressBtn");
    }
    bool Ended(int32_t taskId) {
        const QString progress = Text(taskId, "progress-label");
        return progress == QString::fromUtf8("完成") || progress == QString::fromUtf8("压缩失败");
    }
    void AddByDialog(std::vector<std::string> paths) {
        dialogs_.QueueFiles(std::move(paths));
        Click("add-image-file");
        EXPECT_TRUE(WaitForAdding());
    }
    fs::path Photo(const std::string& name) {
        const fs::path path = files_ / name;
        MakePhoto(path, 320, 240);
        return path;
    }
    void SetCustomSize(const char* width, const char* height) {
        Find<CCheckBoxUI>("image-define-param")->SetCheck(true);
        Find<CEditUI>("image-width")->SetText(QString::fromUtf8(width));
        Find<CEditUI>("image-height")->SetText(QString::fromUtf8(height));
    }
};

// Both lists draw their task ids from the one counter, so row names never repeat.
TEST_F(ImageListTest, ImagesAndVideosShareTheTaskIds) {
    Open();
    WriteText(files_ / "a.mp4", "1");
    dialogs_.QueueFiles({(files_ / "a.mp4").string()});
    Click("add-video-file");
    const fs::path folder = files_ / "pictures";
    fs::create_directory(folder);
    MakePhoto(folder / "b.PNG", 40, 30);
    MakePhoto(folder / "c.jpg", 40, 30);
    MakePhoto(folder / "d.Jpg", 40, 30);
    AddByDialog({Photo("a.png").string()});
    dialogs_.QueueFolder(folder.string());
    Click("add-image-dir-info");
    ASSERT_TRUE(WaitForAdding());  // the folder is scanned off the UI thread
    WriteText(files_ / "b.mp4", "2");
    dialogs_.QueueFiles({(files_ / "b.mp4").string()});
    Click("add-video-file-info");
    ASSERT_TRUE(WaitForAdding());

    EXPECT_EQ(RowIds(List()), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(RowIds(*Find<CListUI>("videoList")), (std::vector<int32_t>{0, 4}));
    EXPECT_EQ(Text(2, "fileNameLabel"), "b.PNG");
    EXPECT_EQ(Text(3, "fileNameLabel"), "c.jpg");
    EXPECT_EQ(Text(1, "fileSizeLabel").toStdString(),
              FormatFileSize(static_cast<int64_t>(fs::file_size(files_ / "a.png"))));
    EXPECT_TRUE(window_->GetImageQueue().FindFile(2).has_value());
    EXPECT_FALSE(window_->GetVideoQueue().FindFile(2).has_value());
    EXPECT_EQ(dialogs_.asked[1], ImageListKind().dialogDescription);
    EXPECT_EQ(dialogs_.asked[2], ImageListKind().folderTitle);

    // Rows arrive ticked, so the box shows ticked: a click clears every row, the next ticks them again.
    auto* box = Find<CCheckBoxUI>("imageCheckBoxAll");
    EXPECT_TRUE(box->GetCheck());
    Click("imageCheckBoxAll");
    for (int32_t id : {1, 2, 3}) {
        EXPECT_FALSE(RowPart<CCheckBoxUI>(List(), id, "imagecheckBox")->GetCheck()) << id;
    }
    EXPECT_FALSE(box->GetCheck());
    Click("imageCheckBoxAll");
    for (int32_t id : {1, 2, 3}) {
        EXPECT_TRUE(RowPart<CCheckBoxUI>(List(), id, "imagecheckBox")->GetCheck()) << id;
    }
    EXPECT_TRUE(box->GetCheck());
}

// An image compressed from its row ends with its result size and saving; a broken image fails in its
// row and the next one still runs.
TEST_F(ImageListTest, RowsShowTheResultOrTheFailureAndTheQueueGoesOn) {
    Open();
    const fs::path photo = Photo("photo.png");
    WriteText(files_ / "broken.png", "this is no picture");
    AddByDialog({photo.string()});
    ClickInRow(List(), 0, "imageCompressBtn");
    EXPECT_FALSE(CompressButton(0)->IsEnabled());
    ASSERT_TRUE(PumpUntil([&] { return Ended(0); }, 60000));

    EXPECT_EQ(Text(0, "progress-label"), QString::fromUtf8("完成"));
    EXPECT_EQ(Text(0, "imageCompressBtn"), QString::fromUtf8("压缩完成"));
    EXPECT_FALSE(CompressButton(0)->IsEnabled());
    const fs::path result = output_ / "photo.png";
    ASSERT_TRUE(fs::exists(result));
    EXPECT_EQ(Text(0, "s1Label").toStdString(), FormatFileSize(static_cast<int64_t>(fs::file_size(result))));
    EXPECT_TRUE(Text(0, "y1Label").endsWith("%"));

    // Another photo of the same name (the same file again would be the same row).
    fs::create_directory(files_ / "again");
    fs::copy_file(photo, files_ / "again" / "photo.png");
    AddByDialog({(files_ / "broken.png").string(), (files_ / "again" / "photo.png").string()});
    RowPart<CCheckBoxUI>(List(), 0, "imagecheckBox")->SetCheck(false);
    Click("all-image-compress");
    ASSERT_TRUE(PumpUntil([&] { return Ended(1) && Ended(2); }, 60000));
    EXPECT_EQ(Text(1, "progress-label"), QString::fromUtf8("压缩失败"));
    EXPECT_TRUE(CompressButton(1)->IsEnabled());
    EXPECT_EQ(Text(1, "imageCompressBtn"), QString::fromUtf8("压 缩"));
    EXPECT_TRUE(Text(1, "s1Label").isEmpty());
    EXPECT_EQ(Text(2, "progress-label"), QString::fromUtf8("完成"));
    EXPECT_TRUE(fs::exists(output_ / "photo(2).png"));
    EXPECT_EQ(window_->GetImageQueue().RunningCount(), 0u);

    // Compressing again from the row menu runs the finished row once more.
    ImagePopMenu::Show(window_, RowPart<CControlUI>(List(), 0, "imageMenuBtn"), QPoint(400, 300))
        ->GetPaintManager()
        .FindControl<CMenuElementUI>("repeat-image-compress")
        ->Activate();
    ASSERT_TRUE(PumpUntil([&] { return fs::exists(output_ / "photo(3).png") && Ended(0); }, 60000));
    EXPECT_EQ(Text(0, "progress-label"), QString::fromUtf8("完成"));
}

struct SizeCase {
    const char* width;
    const char* height;
    const char* prompt;  // nullptr: the image is queued
};

// With custom size on, every compress action checks the two texts first: the width, then the height.
TEST_F(ImageListTest, CustomSizeIsCheckedBeforeAnyImageIsQueued) {
    Open();
    WriteText(files_ / "held.png", "1");
    AddByDialog({(files_ / "held.png").string()});
    const SizeCase cases[] = {
        {"", "480", "请输入图片的宽度!"},       {"64O", "480", "图片宽度必须为数字!"},
        {"640", "  ", "请输入图片的高度!"},     {"640", "4 8", "图片高度必须为数字!"},
        {"-640", "480", "图片宽度必须为数字!"}, {"640", "48０", "图片高度必须为数字!"},
    };
    for (const SizeCase& c : cases) {
        SetCustomSize(c.width, c.height);
        for (const char* action : {"row", "all", "again"}) {
            QString shown;
            QueueModalAnswer(ConfirmPrompt(&shown));
            if (action == std::string("row")) {
                ClickInRow(List(), 0, "imageCompressBtn");
            } else if (action == std::string("all")) {
                Click("all-image-compress");
            } else {
                window_->GetImageListView().CompressAgain(0);
            }
            EXPECT_EQ(shown, QString::fromUtf8(c.prompt)) << c.width << " x " << c.height << " " << action;
            EXPECT_TRUE(CompressButton(0)->IsEnabled());
            EXPECT_FALSE(window_->GetImageQueue().IsWaiting(0) || window_->GetImageQueue().IsRunning(0));
        }
    }
    ClearModalAnswers();

    // Blanks around digits pass; the job is queued (and fails, the file being no picture).
    SetCustomSize(" 640 ", " 480 ");
    ClickInRow(List(), 0, "imageCompressBtn");
    EXPECT_FALSE(CompressButton(0)->IsEnabled());
    ASSERT_TRUE(PumpUntil([&] { return Ended(0); }, 60000));

    // With custom size off the texts do not matter.
    Find<CCheckBoxUI>("image-define-param")->SetCheck(false);
    Find<CEditUI>("image-width")->SetText("");
    window_->GetImageListView().CompressAgain(0);
    EXPECT_FALSE(CompressButton(0)->IsEnabled());
    ASSERT_TRUE(PumpUntil([&] { return Ended(0); }, 60000));
}

TEST_F(ImageListTest, CompressingAllOfAnEmptyListAsksForFilesAfterTheSizeCheck) {
    Open();
    QString shown;
    QueueModalAnswer(ConfirmPrompt(&shown));
    Click("all-image-compress");
    EXPECT_EQ(shown, QString::fromUtf8("请先添加文件!"));

    SetCustomSize("", "");
    QueueModalAnswer(ConfirmPrompt(&shown));
    Click("all-image-compress");
    EXPECT_EQ(shown, QString::fromUtf8("请输入图片的宽度!"));
}

// A row whose job waits or runs stays; once its job has ended it can go.
TEST_F(ImageListTest, RowsWaitingOrRunningCannotBeDeleted) {
    auto gate = std::make_shared<Gate>();
    const OpenAtEnd openAtEnd{gate};
    MainWndJobSetup setup;
    setup.imageRunner = [gate](const ImageJob& job) {
        gate->Wait();
        return CompressImageJob(job);
    };
    Open(setup);
    const fs::path photo = Photo("a.png");
    AddByDialog(CopiesOf(photo, 4));
    Click("all-image-compress");
    ImageQueue& queue = window_->GetImageQueue();
    // Three run (held at the gate), the fourth waits.
    ASSERT_TRUE(PumpUntil([&] { return queue.RunningCount() == 3; }));
    for (int32_t id : {3, 0}) {
        QString shown;
        QueueModalAnswer(ConfirmPrompt(&shown));
        window_->GetImageListView().Delete(id);
        EXPECT_EQ(shown, QString::fromUtf8("文件正在压缩中,不能删除!")) << id;
        EXPECT_TRUE(List().Rows().Contains(id));
        EXPECT_TRUE(queue.FindFile(id).has_value());
    }
    gate->Open();
    ASSERT_TRUE(PumpUntil([&] { return Ended(0) && Ended(1) && Ended(2) && Ended(3); }, 60000));
    window_->GetImageListView().Delete(3);
    EXPECT_FALSE(List().Rows().Contains(3));
    EXPECT_FALSE(queue.FindFile(3).has_value());
}

// "全部压缩" queues each ticked row once: waiting rows say so with their button disabled, a second
// click adds nothing, and a finished row is compressed again only through its menu.
TEST_F(ImageListTest, CompressAllQueuesOnlyRowsThatAreIdle) {
    auto gate = std::make_shared<Gate>();
    const OpenAtEnd openAtEnd{gate};
    std::mutex mutex;
    std::map<int32_t, int> runs;
    MainWndJobSetup setup;
    setup.imageRunner = [&, gate](const ImageJob& job) {
        gate->Wait();
        std::lock_guard lock(mutex);
        ++runs[job.taskId];
        return CompressImageJob(job);
    };
    Open(setup);
    const fs::path photo = Photo("a.png");
    AddByDialog(CopiesOf(photo, 4));
    Click("all-image-compress");
    ASSERT_TRUE(PumpUntil([&] { return window_->GetImageQueue().RunningCount() == 3; }));
    EXPECT_EQ(Text(3, "progress-label"), QString::fromUtf8("等待中"));
    EXPECT_FALSE(CompressButton(3)->IsEnabled());
    Click("all-image-compress");
    // The batch line and the title follow the batch.
    auto* summary = Find<CLabelUI>("image-batch-summary");
    EXPECT_EQ(summary->GetText(), QString::fromUtf8("已完成 0 / 4 · 节省 0B"));
    EXPECT_EQ(window_->GetWidget()->windowTitle(), "Tarvoclipsqueeze (0%)");
    gate->Open();
    ASSERT_TRUE(PumpUntil([&] { return Ended(0) && Ended(1) && Ended(2) && Ended(3); }, 60000));
    EXPECT_TRUE(summary->GetText().startsWith(QString::fromUtf8("完成 4 个，失败 0 个 · 节省 ")))
        << summary->GetText().toStdString();
    EXPECT_EQ(window_->GetWidget()->windowTitle(), "Tarvoclipsqueeze");
    Click("all-image-compress");
    DrainEvents();
    EXPECT_EQ(window_->GetImageQueue().WaitingCount() + window_->GetImageQueue().RunningCount(), 0u);

    window_->GetImageListView().HandleMessage(kMsgRepeatImageCompress, 2, 0);
    ASSERT_TRUE(PumpUntil(
        [&] {
            std::lock_guard lock(mutex);
            return runs[2] == 2 && Ended(2);
        },
        60000));
    std::lock_guard lock(mutex);
    EXPECT_EQ(runs, (std::map<int32_t, int>{{0, 1}, {1, 1}, {2, 2}, {3, 1}}));
}

// The image row menu shows the output folder and deletes rows that are not compressing.
// "取消压缩" on a running row and "停止全部" for the rest: the rows look as they did when added, the
// results the jobs had written already are discarded, the waiting job never runs, and a row compresses
// again afterwards.
TEST_F(ImageListTest, CancelAndStopAllAbandonTheJobsAndDiscardTheirOutput) {
    auto gate = std::make_shared<Gate>();
    const OpenAtEnd openAtEnd{gate};
    std::mutex mutex;
    std::map<int32_t, int> runs;
    MainWndJobSetup setup;
    setup.imageRunner = [&, gate](const ImageJob& job) {
        {
            std::lock_guard lock(mutex);
            ++runs[job.taskId];
        }
        // The result is written before the job is held, so a cancel finds it there.
        const ImageJobResult result = CompressImageJob(job);
        gate->Wait();
        return result;
    };
    Open(setup);
    const fs::path photo = Photo("a.png");
    AddByDialog(CopiesOf(photo, 4));
    auto* stopAll = Find<CButtonUI>("all-image-stop");
    EXPECT_FALSE(stopAll->IsVisible());
    Click("all-image-compress");
    EXPECT_TRUE(stopAll->IsVisible());
    ImageQueue& queue = window_->GetImageQueue();
    auto outputCount = [&] {
        return std::distance(fs::directory_iterator(output_.path()), fs::directory_iterator());
    };
    ASSERT_TRUE(PumpUntil([&] { return queue.RunningCount() == 3 && outputCount() == 3; }, 60000));

    ClickInRow(List(), 0, "imageMenuBtn");
    WindowImplBase* menu = NewestWindow("ImagePopMenu");
    ASSERT_NE(menu, nullptr);
    auto* cancel = menu->GetPaintManager().FindControl<CMenuElementUI>("cancel-image-compress");
    ASSERT_NE(cancel, nullptr);
    EXPECT_TRUE(cancel->IsVisible());
    cancel->Activate();
    ASSERT_TRUE(PumpUntil([&] { return !queue.IsPending(0) && CountWindows("ImagePopMenu") == 0; }));
    EXPECT_TRUE(stopAll->IsVisible());

    Click("all-image-stop");
    EXPECT_FALSE(stopAll->IsVisible());
    for (int32_t id = 0; id < 4; ++id) {
        EXPECT_FALSE(RowPart<CLabelUI>(List(), id, "progress-label")->IsVisible()) << id;
        EXPECT_TRUE(CompressButton(id)->IsEnabled()) << id;
        EXPECT_EQ(Text(id, "imageCompressBtn"), QString::fromUtf8("压 缩")) << id;
    }
    gate->Open();
    ASSERT_TRUE(PumpUntil([&] { return queue.RunningCount() == 0; }, 60000));
    DrainEvents();
    EXPECT_EQ(outputCount(), 0) << "the results of the cancelled jobs are discarded";
    EXPECT_FALSE(RowPart<CLabelUI>(List(), 0, "progress-label")->IsVisible()) << "no failure shown";
    EXPECT_EQ(window_->GetWidget()->windowTitle(), "Tarvoclipsqueeze");
    {
        std::lock_guard lock(mutex);
        EXPECT_EQ(runs.count(3), 0u) << "the waiting job never ran";
    }

    ClickInRow(List(), 2, "imageCompressBtn");
    ASSERT_TRUE(PumpUntil([&] { return Ended(2); }, 60000));
    EXPECT_EQ(Text(2, "progress-label"), QString::fromUtf8("完成"));
    EXPECT_EQ(outputCount(), 1);
    EXPECT_TRUE(fs::exists(output_ / "a-3.png"));  // row 2 is the third copy
}

TEST_F(ImageListTest, RowMenuOpensTheOutputFolderAndDeletes) {
    Open();
    RecordingFolderOpener opener;
    SetFolderOpener(&opener);
    AddByDialog({Photo("a.png").string(), Photo("b.png").string()});
    auto choose = [this](int32_t taskId, const char* item) {
        ImagePopMenu* menu = ImagePopMenu::Show(window_, RowPart<CControlUI>(List(), taskId, "imageMenuBtn"),
                                                QPoint(400, 300));
        EXPECT_EQ(menu->TaskId(), taskId);
        menu->GetPaintManager().FindControl<CMenuElementUI>(item)->Activate();
        EXPECT_TRUE(PumpUntil([] { return CountWindows("ImagePopMenu") == 0; }));
    };
    choose(0, "open-image-dir");
    EXPECT_TRUE(PumpUntil([&] { return !opener.opened.empty(); }));
    // The folder the images are written to, whatever the folder type says; without a configured
    // folder, the default one.
    WriteInt(kOutputDirType, 0);
    choose(1, "open-image-dir");
    EXPECT_TRUE(PumpUntil([&] { return opener.opened.size() == 2; }));
    WriteString(kOutputDir, "");
    choose(1, "open-image-dir");
    EXPECT_TRUE(PumpUntil([&] { return opener.opened.size() == 3; }));
    SetFolderOpener(nullptr);
    ASSERT_EQ(opener.opened.size(), 3u);
    EXPECT_EQ(opener.opened[0], output_.path().string());
    EXPECT_EQ(opener.opened[1], output_.path().string());
    EXPECT_EQ(opener.opened[2], window_->DefaultOutputDir());

    choose(1, "file-image-delete");
    ASSERT_TRUE(PumpUntil([&] { return !List().Rows().Contains(1); }));
    EXPECT_FALSE(window_->GetImageQueue().FindFile(1).has_value());
    EXPECT_EQ(RowIds(List()), std::vector<int32_t>{0});
}

}  // namespace
