#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include <signal.h>
#include <sys/stat.h>

#include "ListsFixture.h"
#include "app/FileListScan.h"
#include "app/ListMessages.h"
#include "app/RowMenus.h"
#include "app/VideoJobDisplay.h"
#include "app/VideoListView.h"
#include "engine/FormatFileSize.h"
#include "engine/MediaProbe.h"
#include "engine/VideoMessages.h"
#include "engine/VideoResultText.h"
#include "settings/dialogs/FolderOpener.h"
#include "tests/support/Gate.h"

namespace fs = std::filesystem;

namespace {

class VideoListTest : public MainWindowTest {
  protected:
    CListUI& List() { return *Find<CListUI>("videoList"); }
    QString Text(int32_t taskId, const char* name) { return RowText(List(), taskId, name); }
    bool Visible(int32_t taskId, const char* name) {
        CControlUI* control = RowPart<CControlUI>(List(), taskId, name);
        EXPECT_NE(control, nullptr) << name;
        return control && control->IsVisible();
    }
    CButtonUI* CompressButton(int32_t taskId) { return RowPart<CButtonUI>(List(), taskId, "compressBtn"); }
    bool Ended(int32_t taskId) {
        return Text(taskId, "compressBtn") == QString::fromUtf8("压缩完成") || Visible(taskId, "errorLabel");
    }
    // Adds the files through the (scripted) open-file dialog.
    void AddByDialog(std::vector<std::string> paths) {
        dialogs_.QueueFiles(std::move(paths));
        Click("add-video-file");
        EXPECT_TRUE(WaitForAdding());
    }
    fs::path Clip(const std::string& name) {
        const fs::path path = files_ / name;
        EXPECT_TRUE(MakeClip(path)) << "ffmpeg could not make " << name;
        return path;
    }
};

TEST_F(VideoListTest, FilesByDialogThenAFolderGiveRowsWithConsecutiveIds) {
    Open();
    const fs::path clip = Clip("a.mp4");
    fs::copy_file(clip, files_ / "b.mov");
    fs::copy_file(clip, files_ / "c.mkv");
    const fs::path folder = files_ / "folder";
    fs::create_directory(folder);
    fs::copy_file(clip, folder / "d.mp4");
    fs::copy_file(clip, folder / "e.MP4");
    fs::copy_file(clip, folder / "f.Mp4");
    WriteText(folder / "notes.txt", "not a video");

    AddByDialog({clip.string(), (files_ / "b.mov").string(), (files_ / "c.mkv").string()});
    dialogs_.QueueFolder(folder.string());
    Click("add-video-dir");
    ASSERT_TRUE(WaitForAdding());

    EXPECT_EQ(RowIds(List()), (std::vector<int32_t>{0, 1, 2, 3, 4}));
    const char* names[] = {"a.mp4", "b.mov", "c.mkv", "d.mp4", "e.MP4"};
    const QString size = QString::fromStdString(FormatFileSize(static_cast<int64_t>(fs::file_size(clip))));
    for (int32_t id = 0; id < 5; ++id) {
        EXPECT_EQ(Text(id, "fileNameLabel"), names[id]);
        EXPECT_EQ(Text(id, "fileSizeLabel"), size);
        EXPECT_EQ(Text(id, "durationLabel"), "00:00:02");
        EXPECT_TRUE(RowPart<CCheckBoxUI>(List(), id, "videocheckBox")->GetCheck());
        for (const char* tagged : {"videocheckBox", "compressBtn", "videoMenuBtn"}) {
            EXPECT_EQ(RowPart<CControlUI>(List(), id, tagged)->GetTag(), static_cast<uintptr_t>(id))
                << tagged;
        }
        ASSERT_TRUE(window_->GetVideoQueue().FindFile(id).has_value());
    }
    EXPECT_EQ(window_->GetVideoQueue().FindFile(3)->filePath, (folder / "d.mp4").string());
    EXPECT_EQ(dialogs_.asked,
              (std::vector<QString>{VideoListKind().dialogDescription, VideoListKind().folderTitle}));

    // The dialog's filter ignores case, so it still adds what the folder scan left out; the same file
    // twice gives one row.
    AddByDialog({(folder / "f.Mp4").string(), (folder / "f.Mp4").string()});
    EXPECT_EQ(RowIds(List()), (std::vector<int32_t>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(Text(5, "fileNameLabel"), "f.Mp4");

    // Cancelling either dialog adds nothing.
    Click("add-video-file");
    Click("add-video-dir-info");
    ASSERT_TRUE(WaitForAdding());
    EXPECT_EQ(List().RowCount(), 6);
}

TEST_F(VideoListTest, DurationIsShownInWholeSeconds) {
    Open();
    // The container knows the length (3725.9 s) but its sound stream does not.
    const fs::path path = files_ / "long.mkv";
    ASSERT_TRUE(MakeMedia("anullsrc=r=1000:cl=mono", {"-t", "3725.9", "-c:a", "pcm_u8"}, path));
    WriteText(files_ / "text.mp4", "not media");
    AddByDialog({path.string(), (files_ / "text.mp4").string()});
    EXPECT_EQ(Text(0, "durationLabel"), "01:02:05");
    EXPECT_EQ(Text(1, "durationLabel"), "00:00:00");
}

TEST_F(VideoListTest, HeaderBoxTicksOrClearsEveryRow) {
    Open();
    WriteText(files_ / "a.mp4", "1");
    AddByDialog(CopiesOf(files_ / "a.mp4", 2));
    RowPart<CCheckBoxUI>(List(), 1, "videocheckBox")->SetCheck(false);
    auto ticks = [this] {
        return std::vector<bool>{RowPart<CCheckBoxUI>(List(), 0, "videocheckBox")->GetCheck(),
                                 RowPart<CCheckBoxUI>(List(), 1, "videocheckBox")->GetCheck()};
    };
    Click("videoCheckBoxAll");  // it was clear: tick every row
    EXPECT_EQ(ticks(), (std::vector<bool>{true, true}));
    EXPECT_TRUE(Find<CCheckBoxUI>("videoCheckBoxAll")->GetCheck());
    Click("videoCheckBoxAll");  // it was ticked: clear every row
    EXPECT_EQ(ticks(), (std::vector<bool>{false, false}));
}

// The header box says whether every row is ticked, whatever changed the ticks.
TEST_F(VideoListTest, HeaderBoxTellsWhetherEveryRowIsTicked) {
    Open();
    const std::vector<std::string> files = CopiesOf((WriteText(files_ / "a.mp4", "1"), files_ / "a.mp4"), 4);
    auto* box = Find<CCheckBoxUI>("videoCheckBoxAll");
    struct Step {
        const char* what;
        std::function<void()> act;
        bool ticked;
    };
    const Step steps[] = {
        {"a click on the box of an empty list", [&] { Click("videoCheckBoxAll"); }, false},
        {"rows arrive ticked",
         [&] {
             AddByDialog({files[0], files[1]});
         },
         true},
        {"a row cleared by its box", [&] { ClickInRow(List(), 1, "videocheckBox"); }, false},
        {"and ticked again", [&] { ClickInRow(List(), 1, "videocheckBox"); }, true},
        {"a row added to all ticked ones", [&] { AddByDialog({files[2]}); }, true},
        {"a row cleared", [&] { ClickInRow(List(), 0, "videocheckBox"); }, false},
        {"a ticked row added beside a clear one", [&] { AddByDialog({files[3]}); }, false},
        {"the clear row deleted", [&] { window_->GetVideoListView().Delete(0); }, true},
        {"every row deleted", [&] { window_->GetVideoListView().DeleteTicked(); }, false},
    };
    for (const Step& step : steps) {
        step.act();
        DrainEvents();
        EXPECT_EQ(box->GetCheck(), step.ticked) << step.what;
    }
    EXPECT_EQ(List().RowCount(), 0);
}

// A file is one row however it comes and by whatever name; once its row is deleted it can come again.
TEST_F(VideoListTest, TheSameFileIsOneRowWhicheverWayItComes) {
    Open();
    const fs::path folder = files_ / "clips";
    fs::create_directory(folder);
    WriteText(folder / "a.mp4", "1");
    WriteText(folder / "b.mp4", "2");
    fs::create_symlink(folder / "a.mp4", files_ / "link.mp4");
    const std::string a = (folder / "a.mp4").string();
    const std::string b = (folder / "b.mp4").string();
    const std::string dotted = (files_ / "clips" / ".." / "clips" / "a.mp4").string();

    AddByDialog({a, a, dotted});
    EXPECT_EQ(RowIds(List()), (std::vector<int32_t>{0}));
    dialogs_.QueueFolder(folder.string());
    Click("add-video-dir");
    ASSERT_TRUE(WaitForAdding());
    EXPECT_EQ(RowIds(List()), (std::vector<int32_t>{0, 1}));  // only b.mp4 was new
    EXPECT_EQ(Text(1, "fileNameLabel"), "b.mp4");
    window_->AddIncomingPaths({(files_ / "link.mp4").string(), folder.string(), b});
    ASSERT_TRUE(WaitForAdding());
    EXPECT_EQ(RowIds(List()), (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(CountWindows("PromptBoxDialog"), 0u);
    EXPECT_EQ(window_->GetVideoQueue().FindFile(2), std::nullopt);

    window_->GetVideoListView().Delete(0);
    AddByDialog({dotted});
    EXPECT_EQ(RowIds(List()), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(Text(2, "fileNameLabel"), "a.mp4");
}

// The probe of a video may end after its job started and reported progress without a length: the row
// gets its percentage then.
TEST_F(VideoListTest, AJobStartedBeforeItsDurationWasKnownGetsItsPercentageOnceItIs) {
    auto gate = std::make_shared<Gate>();
    const OpenAtEnd openAtEnd{gate};
    MainWndJobSetup setup;
    setup.durationProbe = [gate](const std::string& path) {
        gate->Wait();
        return ProbeMediaDuration(path);
    };
    Open(setup);
    const fs::path clip = Clip("a.mp4");
    dialogs_.QueueFiles({clip.string()});
    Click("add-video-file");
    EXPECT_EQ(Text(0, "fileNameLabel"), "a.mp4");  // the row is there at once
    EXPECT_EQ(Text(0, "durationLabel"), "");       // its length is not known yet
    EXPECT_EQ(window_->GetVideoListView().ProbesPending(), 1u);

    // The run as the worker reports it for an encoder that did not learn the length.
    window_->Mailbox().PostEvent(VideoJobTaken{0});
    window_->Mailbox().PostEvent(ProgressRecord{0, 0, 500});
    DrainEvents();
    EXPECT_EQ(Text(0, "compressBtn"), QString::fromUtf8("压缩中"));
    EXPECT_EQ(Text(0, "progress-label"), "");
    EXPECT_EQ(RowPart<CProgressUI>(List(), 0, "progress-slider")->GetValue(), 0);

    gate->Open();
    ASSERT_TRUE(WaitForAdding());
    EXPECT_EQ(Text(0, "durationLabel"), "00:00:02");
    // Half a second of two is a quarter; later progress uses the probed length too.
    EXPECT_EQ(Text(0, "progress-label"), "25%");
    EXPECT_EQ(RowPart<CProgressUI>(List(), 0, "progress-slider")->GetValue(), 25);
    window_->Mailbox().PostEvent(ProgressRecord{0, 0, 1500});
    DrainEvents();
    EXPECT_EQ(Text(0, "progress-label"), "75%");
}

TEST_F(VideoListTest, CompressingAllOfAnEmptyListAsksForFilesFirst) {
    Open();
    QString shown;
    QueueModalAnswer(ConfirmPrompt(&shown));
    Click("all-compress");
    EXPECT_EQ(shown, QString::fromUtf8("请先添加要压缩的文件!"));
}

// A real clip compressed from its row: the row ends at 100 % with the result's size and saving, and the
// result is in the output folder.
TEST_F(VideoListTest, ARowCompressesARealVideo) {
    Open();
    const fs::path clip = Clip("clip.mp4");
    AddByDialog({clip.string()});
    ClickInRow(List(), 0, "compressBtn");
    EXPECT_FALSE(CompressButton(0)->IsEnabled());
    ASSERT_TRUE(PumpUntil([&] { return Ended(0); }, 120000));

    EXPECT_EQ(Text(0, "compressBtn"), QString::fromUtf8("压缩完成"));
    EXPECT_FALSE(CompressButton(0)->IsEnabled());
    EXPECT_FALSE(Visible(0, "errorLabel"));
    EXPECT_EQ(RowPart<CProgressUI>(List(), 0, "progress-slider")->GetValue(), 100);
    EXPECT_EQ(Text(0, "progress-label"), "100%");
    const fs::path result = output_ / "clip.mp4";
    ASSERT_TRUE(fs::exists(result));
    const auto sourceSize = static_cast<int64_t>(fs::file_size(clip));
    const auto resultSize = static_cast<int64_t>(fs::file_size(result));
    const double saving = SavingPercent(sourceSize, resultSize);
    const VideoResultText expected = MakeVideoResultText(VideoResult{"", sourceSize, resultSize, saving});
    EXPECT_EQ(Text(0, "s1Label").toStdString(), expected.resultSize);
    EXPECT_EQ(Text(0, "y1Label").toStdString(), expected.saving);
    EXPECT_EQ(RowPart<CLabelUI>(List(), 0, "y1Label")->GetTextColor(), expected.savingColor);
    EXPECT_EQ(window_->GetVideoQueue().RunningCount(), 0u);

    // Compressing again from the row menu writes a second result beside the first.
    PopMenu* menu = PopMenu::Show(window_, RowPart<CControlUI>(List(), 0, "videoMenuBtn"), QPoint(400, 300));
    EXPECT_EQ(menu->TaskId(), 0);
    menu->GetPaintManager().FindControl<CMenuElementUI>("repeat-compress")->Activate();
    ASSERT_TRUE(PumpUntil([&] { return !CompressButton(0)->IsEnabled() && Text(0, "s1Label").isEmpty(); }));
    // The result labels fill again once the second run has finished.
    ASSERT_TRUE(PumpUntil([&] { return !Text(0, "s1Label").isEmpty() || Visible(0, "errorLabel"); }, 120000));
    EXPECT_TRUE(fs::exists(output_ / "clip(2).mp4"));
    EXPECT_EQ(Text(0, "compressBtn"), QString::fromUtf8("压缩完成"));
}

// A file the encoder cannot read fails in its row, and the next ticked file still runs.
TEST_F(VideoListTest, AFailingJobShowsItsFailureAndTheNextJobRuns) {
    Open();
    WriteText(files_ / "broken.mp4", "this is no video");
    const fs::path clip = Clip("good.mp4");
    AddByDialog({(files_ / "broken.mp4").string(), clip.string()});
    Click("all-compress");
    ASSERT_TRUE(PumpUntil([&] { return Ended(0) && Ended(1); }, 120000));

    EXPECT_TRUE(Visible(0, "errorLabel"));
    EXPECT_FALSE(Visible(0, "progress-container"));
    EXPECT_FALSE(Visible(0, "progress-label"));
    EXPECT_TRUE(CompressButton(0)->IsEnabled());
    EXPECT_EQ(Text(0, "compressBtn"), QString::fromUtf8("压 缩"));
    EXPECT_TRUE(Text(0, "s1Label").isEmpty());

    EXPECT_EQ(Text(1, "compressBtn"), QString::fromUtf8("压缩完成"));
    EXPECT_TRUE(fs::exists(output_ / "good.mp4"));
    EXPECT_EQ(window_->GetVideoQueue().RunningCount(), 0u);
    EXPECT_EQ(window_->GetVideoQueue().WaitingCount(), 0u);
}

TEST_F(VideoListTest, RowsWaitingOrRunningCannotBeDeleted) {
    Open();
    const fs::path clip = Clip("a.mp4");
    AddByDialog(CopiesOf(clip, 3));
    // No event is handled between these calls, so both jobs are still waiting or running.
    ClickInRow(List(), 0, "compressBtn");
    ClickInRow(List(), 1, "compressBtn");
    for (int32_t id : {1, 0}) {
        QString shown;
        QueueModalAnswer(ConfirmPrompt(&shown));
        window_->GetVideoListView().Delete(id);
        EXPECT_EQ(shown, QString::fromUtf8("文件正在压缩中,不能删除!")) << id;
        EXPECT_TRUE(List().Rows().Contains(id));
        EXPECT_TRUE(window_->GetVideoQueue().FindFile(id).has_value());
    }
    ASSERT_TRUE(PumpUntil([&] { return Ended(0) && Ended(1); }, 120000));

    // Once done, a row goes through its menu.
    PopMenu::Show(window_, RowPart<CControlUI>(List(), 1, "videoMenuBtn"), QPoint(400, 300))
        ->GetPaintManager()
        .FindControl<CMenuElementUI>("file-delete")
        ->Activate();
    // The menu closes itself once the item was chosen.
    ASSERT_TRUE(PumpUntil([&] { return !List().Rows().Contains(1) && CountWindows("PopMenu") == 0; }));
    EXPECT_FALSE(window_->GetVideoQueue().FindFile(1).has_value());
    EXPECT_EQ(RowIds(List()), (std::vector<int32_t>{0, 2}));
}

// A double "全部压缩", or one after a row was compressed, writes each video once: rows that wait, run
// or are finished are not queued again.
TEST_F(VideoListTest, CompressAllTwiceWritesEachVideoOnce) {
    Open();
    const fs::path clip = Clip("a.mp4");
    AddByDialog({clip.string()});
    ClickInRow(List(), 0, "compressBtn");
    Click("all-compress");
    Click("all-compress");
    ASSERT_TRUE(PumpUntil([&] { return Ended(0); }, 120000));
    Click("all-compress");
    DrainEvents();
    EXPECT_EQ(window_->GetVideoQueue().WaitingCount() + window_->GetVideoQueue().RunningCount(), 0u);
    std::vector<std::string> written;
    for (const auto& entry : fs::directory_iterator(output_.path())) {
        written.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(written, std::vector<std::string>{"a.mp4"});
}

// "open-dir" shows the output folder in the desktop's file manager.
TEST_F(VideoListTest, RowMenuOpensTheOutputFolder) {
    Open();
    RecordingFolderOpener opener;
    SetFolderOpener(&opener);
    WriteText(files_ / "a.mp4", "1");
    AddByDialog({(files_ / "a.mp4").string()});
    PopMenu::Show(window_, RowPart<CControlUI>(List(), 0, "videoMenuBtn"), QPoint(400, 300))
        ->GetPaintManager()
        .FindControl<CMenuElementUI>("open-dir")
        ->Activate();
    const bool opened = PumpUntil([&] { return !opener.opened.empty(); });
    SetFolderOpener(nullptr);
    ASSERT_TRUE(opened);
    EXPECT_EQ(opener.opened, std::vector<std::string>{output_.path().string()});
}

// "seting-param" opens the row's own parameters (the parameter dialog, for this file).
TEST_F(VideoListTest, RowMenuOpensTheFilesParameters) {
    Open();
    WriteText(files_ / "a.mp4", "1");
    AddByDialog(CopiesOf(files_ / "a.mp4", 2));
    bool opened = false;
    bool isParamDialog = false;
    QueueModalAnswer([&](WindowImplBase& dialog) {
        opened = true;
        isParamDialog = dialog.GetPaintManager().FindControl<CComboUI>("audio-sample-rate") != nullptr;
        dialog.GetPaintManager().FindControl<CButtonUI>("closebtn")->Activate();
    });
    PopMenu::Show(window_, RowPart<CControlUI>(List(), 1, "videoMenuBtn"), QPoint(400, 300))
        ->GetPaintManager()
        .FindControl<CMenuElementUI>("seting-param")
        ->Activate();
    ASSERT_TRUE(PumpUntil([&] { return opened; }));
    EXPECT_TRUE(isParamDialog);
}

// The real encoder behind a script that writes down its process id, and reads its source at its own
// pace (so that it is still running when the test cancels it) while the file "slow" is in its folder.
std::string SlowEncoder(const TempDir& folder) {
    const std::string path = (folder / "ffmpeg").string();
    std::ofstream(path) << "#!/bin/sh\necho $$ > '" << (folder / "pid").string() << "'\n"
                        << "if [ -e '" << (folder / "slow").string() << "' ]; then set -- -re \"$@\"; fi\n"
                        << "exec ffmpeg \"$@\"\n";
    chmod(path.c_str(), 0755);
    std::ofstream(folder / "slow") << "";
    return path;
}

// "取消压缩" in the menu of a waiting row takes it out of the queue, "停止全部" stops the running
// encoder: no process and no partial file are left, the rows look as they did when added, and a row
// compresses again afterwards.
TEST_F(VideoListTest, CancelDropsAWaitingJobAndStopAllEndsTheRunningEncoder) {
    TempDir bin;
    MainWndJobSetup setup;
    setup.video.encoderPath = SlowEncoder(bin);
    Open(setup);
    const fs::path clip = files_ / "a.mp4";
    ASSERT_TRUE(MakeClip(clip, 6.0));
    AddByDialog(CopiesOf(clip, 3));
    auto* stopAll = Find<CButtonUI>("all-stop");
    EXPECT_FALSE(stopAll->IsVisible());
    auto menuOf = [&](int32_t taskId) {
        ClickInRow(List(), taskId, "videoMenuBtn");
        return NewestWindow("PopMenu");
    };
    WindowImplBase* idleMenu = menuOf(2);
    ASSERT_NE(idleMenu, nullptr);
    const int idleMenuHeight = idleMenu->GetWindowRect().height();
    EXPECT_FALSE(idleMenu->GetPaintManager().FindControl("cancel-compress")->IsVisible());
    idleMenu->Close();
    RowPart<CCheckBoxUI>(List(), 2, "videocheckBox")->SetCheck(false);

    Click("all-compress");
    EXPECT_TRUE(stopAll->IsVisible());
    VideoQueue& queue = window_->GetVideoQueue();
    ASSERT_TRUE(PumpUntil([&] { return queue.IsRunning(0) && fs::exists(bin / "pid"); }, 60000));
    pid_t encoder = 0;
    std::ifstream(bin / "pid") >> encoder;
    ASSERT_GT(encoder, 0);

    WindowImplBase* menu = menuOf(1);
    ASSERT_NE(menu, nullptr);
    EXPECT_GT(menu->GetWindowRect().height(), idleMenuHeight);
    CControlUI* cancel = menu->GetPaintManager().FindControl("cancel-compress");
    ASSERT_NE(cancel, nullptr);
    EXPECT_TRUE(cancel->IsVisible());
    static_cast<CMenuElementUI*>(cancel)->Activate();
    ASSERT_TRUE(PumpUntil([&] { return !queue.IsWaiting(1) && CountWindows("PopMenu") == 0; }));
    EXPECT_TRUE(queue.IsRunning(0));
    EXPECT_TRUE(stopAll->IsVisible()) << "the first video still runs";

    Click("all-stop");
    for (int32_t id : {0, 1}) {
        EXPECT_TRUE(CompressButton(id)->IsEnabled()) << id;
        EXPECT_EQ(Text(id, "compressBtn"), QString::fromUtf8("压 缩")) << id;
        EXPECT_FALSE(Visible(id, "progress-container")) << id;
        EXPECT_FALSE(Visible(id, "errorLabel")) << id;
    }
    EXPECT_FALSE(stopAll->IsVisible());
    ASSERT_TRUE(PumpUntil([&] { return queue.RunningCount() == 0; }, 60000));
    DrainEvents();
    EXPECT_EQ(kill(encoder, 0), -1) << "the encoder was ended and reaped";
    EXPECT_TRUE(fs::is_empty(output_.path())) << "the partial output goes with the stopped run";
    EXPECT_FALSE(Visible(0, "errorLabel")) << "the stopped run is no failure of the row";
    EXPECT_EQ(window_->GetWidget()->windowTitle(), "Tarvoclipsqueeze");

    fs::remove(bin / "slow");
    ClickInRow(List(), 0, "compressBtn");
    ASSERT_TRUE(PumpUntil([&] { return Ended(0); }, 120000));
    EXPECT_EQ(Text(0, "compressBtn"), QString::fromUtf8("压缩完成"));
    std::vector<std::string> written;
    for (const auto& entry : fs::directory_iterator(output_.path())) {
        written.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(written, std::vector<std::string>{"a.mp4"}) << "the cancelled waiting video never ran";
    EXPECT_EQ(Text(1, "compressBtn"), QString::fromUtf8("压 缩"));
}

struct ProgressCase {
    int64_t durationMs;
    int64_t timeMs;
    int slider;
    const char* label;
};

// Progress from the worker: a percentage only when the length is known.
TEST_F(VideoListTest, ProgressShowsAPercentageOnlyWhenTheLengthIsKnown) {
    Open();
    WriteText(files_ / "a.mp4", "1");
    AddByDialog({(files_ / "a.mp4").string()});
    window_->Mailbox().PostEvent(VideoJobTaken{0});
    const ProgressCase cases[] = {
        {10000, 2500, 25, "25%"},
        {0, 4000, 25, "25%"},  // unknown length: the row keeps what it showed
        {3000, 2999, 99, "99%"},
        {1000, 1500, 100, "100%"},
    };
    for (const ProgressCase& c : cases) {
        window_->Mailbox().PostEvent(ProgressRecord{0, c.durationMs, c.timeMs});
        DrainEvents();
        EXPECT_EQ(RowPart<CProgressUI>(List(), 0, "progress-slider")->GetValue(), c.slider) << c.timeMs;
        EXPECT_EQ(Text(0, "progress-label"), c.label) << c.timeMs;
    }
    EXPECT_TRUE(Visible(0, "progress-container"));
    EXPECT_EQ(Text(0, "compressBtn"), QString::fromUtf8("压缩中"));
}

// A finish whose result file is missing is shown as the failure it is.
TEST_F(VideoListTest, AFinishWithoutAResultFileShowsAFailure) {
    Open();
    WriteText(files_ / "a.mp4", "1");
    AddByDialog({(files_ / "a.mp4").string()});
    window_->Mailbox().PostEvent(VideoJobTaken{0});
    window_->Mailbox().PostEvent(VideoFinishedRecord{0, {}, {}});
    DrainEvents();
    EXPECT_TRUE(Visible(0, "errorLabel"));
    EXPECT_FALSE(Visible(0, "progress-container"));
    EXPECT_TRUE(CompressButton(0)->IsEnabled());
    EXPECT_TRUE(Text(0, "s1Label").isEmpty());
    EXPECT_TRUE(Text(0, "y1Label").isEmpty());
}

}  // namespace
