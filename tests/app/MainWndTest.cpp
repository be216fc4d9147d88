/*
 * Drives the main window the way the program does. Each test writes configure.ini first, opens the
 * window, then activates controls, posts window messages or runs jobs through the queues, and
 * checks the stored keys, selections and job data. The fixture counts the window's final calls in
 * finals_; if a test left the window open, the fixture quits it explicitly and pumps until that
 * final call arrives. Job tests pass an encoder path or an image runner through MainWndJobSetup,
 * and a gate holds an image job running.
 */
#include <sys/stat.h>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>

#include <QSlider>

#include "AppFixture.h"
#include "app/MainMessages.h"
#include "app/MainWnd.h"
#include "app/OptionChoices.h"
#include "settings/ConfigKeys.h"
#include "tests/support/Gate.h"
#include "ui/UILib.h"

namespace {

class MainWndTest : public AppTest {
  protected:
    // Creates the main window as the program does (after the test wrote its configuration).
    void Open(MainWndJobSetup jobSetup = {}) {
        // The callback counts final calls; tests wait on finals_ to learn that the window has
        // ended.
        window_ = new CMainWnd([this] { ++finals_; }, std::move(jobSetup));
        ASSERT_TRUE(window_->Create(nullptr, "Tarvoclipsqueeze"));
        window_->ShowWindow();
    }
    ~MainWndTest() override {
        // Only a window that never reached its final call is closed here, so a test that already
        // quit is not closed a second time.
        if (finals_ == 0 && window_) {
            window_->Close(kExplicitQuit);
            PumpUntil([this] { return finals_ > 0; });
        }
    }
    template <class T>
    T* Find(const char* name) {
        T* control = window_->GetPaintManager().FindControl<T>(name);
        // EXPECT instead of ASSERT lets the helper return a value: a missing control is reported
        // and null is returned.
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    template <class T>
    T* Find(const std::string& name) {
        return Find<T>(name.c_str());
    }
    // The names of the selected options, in table order.
    std::vector<std::string> SelectedOptions() {
        std::vector<std::string> names;
        // Walks OptionKeys in table order, so the expected lists name the selected controls in
        // that order.
        for (const OptionKey& option : OptionKeys()) {
            if (Find<COptionUI>(option.control)->IsSelected()) {
                names.push_back(option.control);
            }
        }
        return names;
    }

    CMainWnd* window_ = nullptr;
    int finals_ = 0;
};

TEST_F(MainWndTest, RestoresTheSavedSelections) {
    // Each group gets a value other than its first choice, so the restored selection cannot come
    // from the defaults; for example, compress-type=2 gives compress-type-limit and video-type=3
    // gives radio-mkv.
    WriteConfig({"compress-type=2", "video-type=3", "video-ratio-index=5", "image-compress-type=1",
                 "image-type=1", "image-ratio-index=4", "image-define-param=1", "gif-define-param=7",
                 "gif-drop-frame-index=3"});
    Open();
    EXPECT_EQ(SelectedOptions(), (std::vector<std::string>{"compress-type-limit", "radio-mkv",
                                                           "image-compress-type-deep", "image-format-jpg"}));
    EXPECT_EQ(Find<CComboUI>("video-ratio")->GetCurSel(), 5);
    EXPECT_EQ(Find<CComboUI>("image-ratio")->GetCurSel(), 4);
    EXPECT_EQ(Find<CComboUI>("gif-drop-frame")->GetCurSel(), 3);
    EXPECT_TRUE(Find<CCheckBoxUI>("image-define-param")->GetCheck());
    EXPECT_TRUE(Find<CCheckBoxUI>("gif-define-param")->GetCheck());
}

TEST_F(MainWndTest, ANewerImageFormatIsRestored) {
    // Only the image format is written; every other group keeps its first option.
    WriteConfig({"image-type=3"});
    Open();
    EXPECT_EQ(SelectedOptions(),
              (std::vector<std::string>{"compress-type-general", "radio-mp4", "image-compress-type-general",
                                        "image-format-avif"}));
}

TEST_F(MainWndTest, AValueOutsideAGroupSelectsNoneOfIt) {
    // Every value lies outside its group or list, so those groups show no selected option and the
    // ratio list falls back to row 0; image-compress-type was not written and keeps its first
    // option.
    WriteConfig({"compress-type=7", "video-type=-1", "image-type=4", "video-ratio-index=40"});
    Open();
    EXPECT_EQ(SelectedOptions(), (std::vector<std::string>{"image-compress-type-general"}));
    EXPECT_EQ(Find<CComboUI>("video-ratio")->GetCurSel(), 0);
}

TEST_F(MainWndTest, WithoutConfigurationTheFirstChoicesAreSelectedAndNothingIsWritten) {
    Open();
    EXPECT_EQ(SelectedOptions(),
              (std::vector<std::string>{"compress-type-general", "radio-mp4", "image-compress-type-general",
                                        "image-format-original"}));
    for (const char* combo : {"video-ratio", "image-ratio", "gif-drop-frame"}) {
        EXPECT_EQ(Find<CComboUI>(combo)->GetCurSel(), 0) << combo;
    }
    EXPECT_FALSE(Find<CCheckBoxUI>("image-define-param")->GetCheck());
    EXPECT_FALSE(Find<CCheckBoxUI>("gif-define-param")->GetCheck());
    // An empty text shows that opening the window wrote no defaults back.
    EXPECT_EQ(ConfigText(), "");
    // The working folders exist after start.
    EXPECT_TRUE(std::filesystem::is_directory(window_->TempDir()));
    EXPECT_TRUE(std::filesystem::is_directory(window_->DefaultOutputDir()));
}

TEST_F(MainWndTest, EveryOptionWritesItsKeyAtOnce) {
    Open();
    // Walk each group backwards so that every option changes the stored value.
    const auto options = OptionKeys();
    for (auto it = options.rbegin(); it != options.rend(); ++it) {
        Find<COptionUI>(it->control)->Activate();
        EXPECT_EQ(ReadInt(it->key), it->value) << it->control;
    }
    for (auto [name, key] : {std::pair{"image-define-param", kImageDefineParam},
                             std::pair{"gif-define-param", kGifDefineParam}}) {
        // Activate toggles the box: the first activation writes 1 and the second writes 0.
        Find<CCheckBoxUI>(name)->Activate();
        EXPECT_EQ(ReadInt(key), 1) << name;
        Find<CCheckBoxUI>(name)->Activate();
        EXPECT_EQ(ReadInt(key), 0) << name;
    }
}

TEST_F(MainWndTest, ComboChoicesWriteTheirKeys) {
    Open();
    // Row 2 stores its size along with its index, 1280 by 720; row 0 stores 0 by 0.
    Find<CComboUI>("video-ratio")->SelectItem(2);
    EXPECT_EQ(ReadInt(kVideoRatioIndex), 2);
    EXPECT_EQ(ReadInt(kVideoRatioWidth), 1280);
    EXPECT_EQ(ReadInt(kVideoRatioHeight), 720);
    Find<CComboUI>("video-ratio")->SelectItem(0);
    EXPECT_EQ(ReadInt(kVideoRatioWidth), 0);
    EXPECT_EQ(ReadInt(kVideoRatioHeight), 0);
    Find<CComboUI>("image-ratio")->SelectItem(5);
    EXPECT_EQ(ReadInt(kImageRatioIndex), 5);
    Find<CComboUI>("gif-drop-frame")->SelectItem(4);
    EXPECT_EQ(ReadInt(kGifDropFrameIndex), 4);
}

TEST(OptionChoices, IndexesOutsideTheCombosWriteNothing) {
    // No window is needed here: the save functions are called directly with only the test app and
    // a temporary account.
    TestApp();
    TempAccount account;
    struct Row {
        bool (*save)(int);
        int index;
        bool saved;
    };
    // Each row holds a save function, a position and whether that position is accepted. 12, 5 and
    // 4 are the highest accepted positions; one more than each is refused, and so is -1 where it
    // is tested.
    const Row rows[] = {
        {SaveVideoRatioChoice, 12, true},  {SaveVideoRatioChoice, 13, false},
        {SaveVideoRatioChoice, -1, false}, {SaveImageRatioChoice, 5, true},
        {SaveImageRatioChoice, 6, false},  {SaveImageRatioChoice, -1, false},
        {SaveGifDropFrameChoice, 4, true}, {SaveGifDropFrameChoice, 5, false},
    };
    for (const Row& row : rows) {
        // All three indexes are set to 99 before each row, so a refused save shows up as 99 left
        // in place.
        WriteInt(kVideoRatioIndex, 99);
        WriteInt(kImageRatioIndex, 99);
        WriteInt(kGifDropFrameIndex, 99);
        EXPECT_EQ(row.save(row.index), row.saved) << row.index;
        const int stored = row.save == SaveVideoRatioChoice   ? ReadInt(kVideoRatioIndex)
                           : row.save == SaveImageRatioChoice ? ReadInt(kImageRatioIndex)
                                                              : ReadInt(kGifDropFrameIndex);
        EXPECT_EQ(stored, row.saved ? row.index : 99) << row.index;
    }
    // The refused rows after row 12 leave its width in place.
    EXPECT_EQ(ReadInt(kVideoRatioWidth), 320) << "the last good choice, 12, wrote 320 x 240";
}

TEST(OptionChoices, QualityLabel) {
    struct Row {
        int value, min, max;
        const char* text;
    };
    // The expected texts fit (value − 18) divided by (max − min). For example, 28 in 18..51 gives
    // 10/33, shown as 30%; 0 in 0..51 gives −18/51, shown as −35%; a range of one value gives 0%.
    const Row rows[] = {{18, 18, 51, "0%"},  {18, 0, 100, "0%"}, {18, -50, 7, "0%"}, {51, 18, 51, "100%"},
                        {28, 18, 51, "30%"}, {0, 0, 51, "-35%"}, {30, 30, 30, "0%"}};
    for (const Row& row : rows) {
        EXPECT_EQ(QualityLabelText(row.value, row.min, row.max).toStdString(), row.text)
            << row.value << " in " << row.min << ".." << row.max;
    }
}

TEST_F(MainWndTest, TheSliderDrivesTheQualityLabel) {
    Open();
    auto* slider = Find<CSliderUI>("video-compress-slider");
    auto* label = Find<CLabelUI>("video-compress-label");
    // Whatever the range, 18 must read 0%, so the label measures from 18 and not from the slider's
    // minimum.
    for (auto [min, max] : {std::pair{0, 100}, std::pair{10, 60}, std::pair{18, 51}}) {
        slider->SetMinValue(min);
        slider->SetMaxValue(max);
        // Setting the value on the inner QSlider updates the label through its change signal, the
        // same path a drag takes.
        slider->findChild<QSlider*>()->setValue(18);  // the user's drag
        EXPECT_EQ(label->GetText(), "0%") << min << ".." << max;
    }
    // The range 18..51 is left from the last round, so 51 is its top and reads 100%.
    slider->findChild<QSlider*>()->setValue(51);
    EXPECT_EQ(label->GetText(), "100%");
}

TEST_F(MainWndTest, TabButtonsSwitchPages) {
    Open();
    auto* tab = Find<CTabLayoutUI>("main-tab");
    EXPECT_EQ(tab->GetCurSel(), 0);
    Find<COptionUI>("compress-image")->Activate();
    EXPECT_EQ(tab->GetCurSel(), 1);
    Find<COptionUI>("compress-video")->Activate();
    EXPECT_EQ(tab->GetCurSel(), 0);
}

TEST_F(MainWndTest, ClosingEndsTheProgramByDefault) {
    Open();
    // Without a window-close key a close counts as leaving, so exactly one final call arrives and
    // no main window is left.
    window_->GetWidget()->close();  // the frame's close button
    ASSERT_TRUE(PumpUntil([this] { return finals_ == 1; }));
    EXPECT_TRUE(WindowsOfClass("clipsqueeze").empty());
}

TEST_F(MainWndTest, WithWindowCloseSetClosingMinimisesAndTheTrayQuitStillEnds) {
    WriteConfig({"window-close=1"});
    Open();
    window_->GetWidget()->close();
    // With window-close=1 a close only minimises, so finals_ stays 0 after the events are drained.
    DrainEvents();
    EXPECT_TRUE(window_->IsMinimized());
    EXPECT_EQ(finals_, 0);

    // The tray's quit item: its message turns into an explicit quit.
    window_->PostMessage(kMsgMenuQuit, 0, 0);
    ASSERT_TRUE(PumpUntil([this] { return finals_ == 1; }));
}

// A stand-in encoder that writes part of its output and runs until it is ended (the window's worker
// ends it when the window goes).
std::string EndlessEncoder(const TempDir& folder) {
    const std::string path = (folder / "ffmpeg").string();
    // The script finds its last argument, writes into that file and then blocks forever, so the
    // job runs until its process is ended.
    std::ofstream(path)
        << "#!/bin/sh\nfor last; do :; done\necho partial > \"$last\"\nexec tail -f /dev/null\n";
    // Executable bits are set so the queue can start the script as its encoder.
    chmod(path.c_str(), 0755);
    return path;
}

TEST_F(MainWndTest, QuittingDuringAVideoJobAsksAndCancelKeepsItRunning) {
    WriteConfig({"window-close=1"});
    TempDir bin;
    TempDir out;
    MainWndJobSetup setup;
    setup.video.encoderPath = EndlessEncoder(bin);
    setup.video.outputDir = [&out] { return out.path().string(); };
    Open(setup);
    VideoQueue& queue = window_->GetVideoQueue();
    // TakeTaskId gives the id under which both the file and the job are registered.
    const int32_t task = window_->TakeTaskId();
    queue.AddFile(task, FileEntry{"a.mp4", "/videos/a.mp4", 1000});
    queue.EnqueueVideoJob(task);
    // Waiting for the job to run and for its output to appear makes sure the quit finds a video
    // job in progress with a partial file.
    ASSERT_TRUE(PumpUntil([&] { return queue.IsRunning(task); }));
    ASSERT_TRUE(PumpUntil([&out] { return !std::filesystem::is_empty(out.path()); }));

    QString asked;
    // The first answer records the question and cancels, so the window must stay and the job must
    // keep running.
    QueueModalAnswer([&asked](WindowImplBase& box) {
        asked = box.GetPaintManager().FindControl<CLabelUI>("msgText")->GetText();
        box.GetPaintManager().FindControl<CButtonUI>("msgCancel")->Activate();
    });
    window_->PostMessage(kMsgMenuQuit, 0, 0);
    // Waits for the answer to have run, then drains the events so that any close following the
    // cancel would already show.
    ASSERT_TRUE(PumpUntil([&asked] { return !asked.isEmpty(); }));
    DrainEvents();
    EXPECT_EQ(asked, QString::fromUtf8("正在压缩中,确定要退出吗?"));
    EXPECT_EQ(finals_, 0);
    EXPECT_TRUE(window_->GetWidget()->isVisible());
    EXPECT_TRUE(queue.IsRunning(task));

    // The second quit is confirmed: the window ends and the partial output of the stopped job is
    // removed.
    QueueModalAnswer(
        [](WindowImplBase& box) { box.GetPaintManager().FindControl<CButtonUI>("msgConfirm")->Activate(); });
    window_->PostMessage(kMsgMenuQuit, 0, 0);
    ASSERT_TRUE(PumpUntil([this] { return finals_ == 1; }));
    EXPECT_TRUE(std::filesystem::is_empty(out.path())) << "the stopped compression leaves no partial file";
}

TEST_F(MainWndTest, QuittingWhileOnlyImageJobsRunAsksNothing) {
    auto gate = std::make_shared<Gate>();
    const OpenAtEnd openAtEnd{gate};
    MainWndJobSetup setup;
    // The runner waits on the gate, which keeps the image job running until the test opens it.
    setup.imageRunner = [gate](const ImageJob& job) {
        gate->Wait();
        return ImageJobResult{job.taskId, false, "", "held by the test", ""};
    };
    Open(setup);
    ImageQueue& queue = window_->GetImageQueue();
    const int32_t task = window_->TakeTaskId();
    queue.AddFile(task, FileEntry{"a.png", "/images/a.png", 1000});
    queue.EnqueueImageJob(task);
    ASSERT_TRUE(PumpUntil([&] { return queue.IsRunning(task); }));
    // Any modal box shown during the close would fail the test through this answer.
    QueueModalAnswer([](WindowImplBase& box) { ADD_FAILURE() << box.GetWindowClassName().toStdString(); });
    bool kept = true;
    // Calling OnClose directly checks its decision without a box appearing; the posted quit below
    // ends the window after the gate opens.
    window_->OnClose(kExplicitQuit, kept);
    EXPECT_FALSE(kept) << "the close goes ahead without a question";
    gate->Open();
    window_->PostMessage(kMsgMenuQuit, 0, 0);
    ASSERT_TRUE(PumpUntil([this] { return finals_ == 1; }));
    EXPECT_EQ(WindowsOfClass("MessageBoxDialog").size(), 0u);
}

// Quitting while an image job runs hides the window and lets the program go on to its end (releasing
// its single-instance lock) at once, before the job has ended.
TEST_F(MainWndTest, QuittingDuringAnImageJobEndsTheWindowBeforeTheJob) {
    auto gate = std::make_shared<Gate>();
    const OpenAtEnd openAtEnd{gate};
    std::atomic<bool> jobEnded{false};
    MainWndJobSetup setup;
    // The runner records that it ended; the final callback reads that flag and the window's
    // visibility, and only then opens the gate.
    setup.imageRunner = [gate, &jobEnded](const ImageJob& job) {
        gate->Wait();
        jobEnded = true;
        return ImageJobResult{job.taskId, false, "", "held by the test", ""};
    };
    bool endedBeforeFinal = true;
    bool visibleAtFinal = true;
    // Built by hand instead of through Open, because the final callback here must read jobEnded
    // and open the gate.
    window_ = new CMainWnd(
        [&] {
            endedBeforeFinal = jobEnded;
            visibleAtFinal = window_->GetWidget()->isVisible();
            ++finals_;
            gate->Open();
        },
        setup);
    ASSERT_TRUE(window_->Create(nullptr, "Tarvoclipsqueeze"));
    window_->ShowWindow();
    ImageQueue& queue = window_->GetImageQueue();
    const int32_t task = window_->TakeTaskId();
    queue.AddFile(task, FileEntry{"a.png", "/images/a.png", 1000});
    queue.EnqueueImageJob(task);
    ASSERT_TRUE(PumpUntil([&] { return queue.IsRunning(task); }));
    window_->PostMessage(kMsgMenuQuit, 0, 0);
    ASSERT_TRUE(PumpUntil([this] { return finals_ == 1; }));
    // The final call came while the job was still held, and the window was already hidden by then.
    EXPECT_FALSE(endedBeforeFinal);
    EXPECT_FALSE(visibleAtFinal);
}

TEST_F(MainWndTest, TheCustomImageSizeReachesTheDispatcherThroughTheQueue) {
    std::mutex mutex;
    std::optional<ImageJob> seen;
    MainWndJobSetup setup;
    setup.imageRunner = [&](const ImageJob& job) {
        std::lock_guard lock(mutex);
        seen = job;
        return ImageJobResult{job.taskId, false, "", "held by the test", ""};
    };
    Open(setup);
    // The width has blanks around it and the height a letter after its digits; the job must get
    // 640 and 48, so the blanks are dropped and only the leading digits count.
    Find<CEditUI>("image-width")->SetText(" 640 ");
    Find<CEditUI>("image-height")->SetText("48O");
    ImageQueue& queue = window_->GetImageQueue();
    const int32_t task = window_->TakeTaskId();
    queue.AddFile(task, FileEntry{"a.png", "/images/a.png", 1000});
    queue.EnqueueImageJob(task);
    // seen is written on the runner's thread, so it is read under the same mutex.
    ASSERT_TRUE(PumpUntil([&] {
        std::lock_guard lock(mutex);
        return seen.has_value();
    }));
    EXPECT_EQ(seen->boxWidth, 640);
    EXPECT_EQ(seen->boxHeight, 48);
}

// The custom size comes back after a restart with its numbers, not only its tick.
TEST_F(MainWndTest, TheCustomImageSizeIsKeptAcrossStarts) {
    Open();
    Find<CCheckBoxUI>("image-define-param")->Activate();
    Find<CEditUI>("image-width")->SetText("640");
    Find<CEditUI>("image-height")->SetText("480");
    // The first window is quit and its final call awaited; resetting finals_ lets the destructor's
    // check cover the second window.
    window_->Close(kExplicitQuit);
    ASSERT_TRUE(PumpUntil([this] { return finals_ > 0; }));
    finals_ = 0;

    Open();
    EXPECT_TRUE(Find<CCheckBoxUI>("image-define-param")->GetCheck());
    EXPECT_EQ(Find<CEditUI>("image-width")->GetText(), "640");
    EXPECT_EQ(Find<CEditUI>("image-height")->GetText(), "480");
}

TEST_F(MainWndTest, VideoControlsReachTheJobsThroughTheQueue) {
    Open();
    // UiValues is what the jobs read; before any change its slider value must already match the
    // control.
    const VideoUiValues before = window_->GetVideoQueue().UiValues();
    EXPECT_FALSE(before.qualityCheck);
    EXPECT_EQ(before.qualitySlider, Find<CSliderUI>("video-compress-slider")->GetValue());
    Find<CCheckBoxUI>("video-compress-check")->Activate();
    Find<CCheckBoxUI>("video-compress-balanced-check")->Activate();
    Find<CSliderUI>("video-compress-slider")->findChild<QSlider*>()->setValue(40);
    const VideoUiValues options = window_->GetVideoQueue().UiValues();
    EXPECT_TRUE(options.qualityCheck);
    EXPECT_TRUE(options.balancedCheck);
    EXPECT_EQ(options.qualitySlider, 40);
    // kCompressType still reads 0 and the file stays empty, because these controls change only the
    // queue's values and not the configuration.
    EXPECT_EQ(ReadInt(kCompressType), 0) << "the check boxes and the slider are not saved";
    EXPECT_EQ(ConfigText(), "");
}

TEST_F(MainWndTest, TrayClicksOpenTheMenuOrBringTheWindowBack) {
    Open();
    window_->Minimize();
    // A left click on the tray icon brings the minimised window back and shows it.
    window_->PostMessage(kMsgTrayIcon, kTrayIconId, kMouseLeftDown);
    DrainEvents();
    EXPECT_FALSE(window_->IsMinimized());
    EXPECT_TRUE(window_->GetWidget()->isVisible());

    window_->PostMessage(kMsgTrayIcon, kTrayIconId, 0x0200);  // a mouse move: nothing
    DrainEvents();
    // The menu's class name ends in a space and is matched exactly as written.
    EXPECT_TRUE(WindowsOfClass("CDuiMenu ").empty());

    // A right click opens exactly one tray menu.
    window_->PostMessage(kMsgTrayIcon, kTrayIconId, kMouseRightDown);
    DrainEvents();
    const auto menus = WindowsOfClass("CDuiMenu ");
    ASSERT_EQ(menus.size(), 1u);
    // Choosing quit in the menu closes the menu and ends the program.
    menus[0]->GetPaintManager().FindControl<CMenuElementUI>("main_menu_item_quit")->Activate();
    // Waits both for the final call and for the menu's own window to be gone.
    ASSERT_TRUE(PumpUntil([this] { return finals_ == 1 && WindowsOfClass("CDuiMenu ").empty(); }));
}

}  // namespace
