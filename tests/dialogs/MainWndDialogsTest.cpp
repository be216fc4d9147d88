/*
 * Drives the real main window to open the settings and parameter dialogs in the same ways the
 * program does: its settings button, its tray menu message, its rows' menu message and events
 * posted to its mailbox. Each dialog runs modally, so a test queues modal answers first; the next
 * modal window runs the queued code on itself. Answer counts the answers that have finished, so
 * PostAndRun can wait for them. AddTwoVideos fills the list through the scripted open-file dialog.
 * The checks then read the video queue, the config store and the rows' markers.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "DialogTestSupport.h"
#include "app/ListMessages.h"
#include "app/MainMessages.h"
#include "app/MainWnd.h"
#include "settings/ConfigKeys.h"
#include "settings/WorkingFolders.h"
#include "settings/dialogs/ParamDialog.h"
#include "settings/dialogs/ParamMessages.h"
#include "settings/dialogs/SetingDialog.h"
#include "ui/UILib.h"

namespace {

namespace fs = std::filesystem;

// The main window as the program makes it, opening the dialogs from its button, its tray menu's
// message and its rows' menu message.
class MainWndDialogsTest : public DialogTest {
  protected:
    void SetUp() override {
        DialogTest::SetUp();
        // The close callback is the only place closed_ is set; TearDown relies on it to know the
        // window is gone.
        main_ = new CMainWnd([this] { closed_ = true; });
        ASSERT_TRUE(main_->Create(nullptr, "Tarvoclipsqueeze"));
        main_->ShowWindow();
    }
    void TearDown() override {
        // A test may already have closed the window. Otherwise it is closed as an explicit quit,
        // and events are handled until the callback has run.
        if (main_ && !closed_) {
            main_->Close(static_cast<int>(kExplicitQuit));
            PumpUntil([this] { return closed_; });
        }
        DialogTest::TearDown();
    }

    // Posts message to the main window and handles events until the queued modal answers have run.
    void PostAndRun(uint32_t message, uintptr_t wParam, int answers) {
        // Reset first, because the counter still holds answers from earlier steps of the same
        // test.
        answered_ = 0;
        main_->PostMessage(message, wParam, 0);
        ASSERT_TRUE(PumpUntil([&] { return answered_ == answers; }));
        // Lets events queued by the closing dialogs run before the test checks their effects.
        DrainEvents();
    }
    // A modal answer that counts itself.
    void Answer(ModalAnswer answer) {
        QueueModalAnswer([this, answer = std::move(answer)](WindowImplBase& window) {
            answer(window);
            // Counted after the answer returns, so a nested dialog answered inside this one is
            // counted first.
            ++answered_;
        });
    }

    // Adds two video files through the (scripted) open-file dialog; their rows get task ids 0 and 1.
    // Returns the rows' parameter markers.
    std::pair<CControlUI*, CControlUI*> AddTwoVideos() {
        std::vector<std::string> paths;
        for (const char* name : {"a.mp4", "b.mp4"}) {
            // Each file gets some content. The queued paths are what the scripted dialog returns
            // when add-video-file is pressed.
            std::ofstream(account.home() / name) << "video " << name;
            paths.push_back((account.home() / name).string());
        }
        fileDialogs.QueueFiles(paths);
        Find<CButtonUI>(*main_, "add-video-file")->Activate();
        auto* list = main_->GetPaintManager().FindControl<CListUI>("videoList");
        CControlUI* first = list->FindSubControl("item-0");
        CControlUI* second = list->FindSubControl("item-1");
        // Rows are named item-<task id>. A missing row or marker gives nullptr, so the test can
        // assert instead of crashing.
        EXPECT_TRUE(first && second);
        CControlUI* firstFlag = first ? first->FindSubControl("paramFlag") : nullptr;
        CControlUI* secondFlag = second ? second->FindSubControl("paramFlag") : nullptr;
        EXPECT_TRUE(firstFlag && secondFlag);
        return {firstFlag, secondFlag};
    }

    CMainWnd* main_ = nullptr;
    bool closed_ = false;
    int answered_ = 0;
};

TEST_F(MainWndDialogsTest, SetingButtonAndTrayMessageRunTheSettingsDialogModally) {
    Answer([](WindowImplBase& dialog) {
        EXPECT_EQ(dialog.GetWindowClassName().toStdString(), "系统设置");
        EXPECT_TRUE(dialog.IsModal());
        Find<CComboUI>(dialog, "audio-sample-rate")->SelectItem(3);
        Find<CButtonUI>(dialog, "closebtn")->Activate();
    });
    Find<CButtonUI>(*main_, "seting")->Activate();
    // Activating the button runs the dialog to its end before returning, so the answer has already
    // run.
    EXPECT_EQ(answered_, 1);
    // Sample-rate position 3 is stored as 48000 Hz.
    EXPECT_EQ(ReadInt(kAudioSampleRate), 48000);

    // The tray message must bring the main window back before the dialog opens; the answer checks
    // this.
    main_->Minimize();
    Answer([this](WindowImplBase& dialog) {
        EXPECT_EQ(dialog.GetWindowClassName().toStdString(), "系统设置");
        EXPECT_FALSE(main_->IsMinimized()) << "the main window is shown first";
        Find<CButtonUI>(dialog, "closebtn")->Activate();
    });
    PostAndRun(kMsgMenuSeting, 0, 1);
}

TEST_F(MainWndDialogsTest, ASecondRequestWhileTheDialogRunsOpensNoSecondDialog) {
    int inner = 0;
    Answer([this](WindowImplBase& dialog) {
        main_->PostMessage(kMsgMenuSeting, 0, 0);  // the tray menu, while the dialog is open
        main_->PostMessage(kParamDialogOpenMessage, 4, 0);
        DrainEvents();
        Find<CButtonUI>(dialog, "closebtn")->Activate();
    });
    // Only a second dialog would take this answer.
    QueueModalAnswer([&inner](WindowImplBase& dialog) {
        ++inner;
        dialog.Close(0);
    });
    // The uncounted answer above is dropped in TearDown if no dialog takes it; PostAndRun waits
    // only for the counted one.
    PostAndRun(kMsgMenuSeting, 0, 1);
    // Both requests made while the dialog was open were ignored.
    EXPECT_EQ(inner, 0);
}

TEST_F(MainWndDialogsTest, UnwritableFolderShowsThePromptBoxOverTheSettingsDialog) {
    const fs::path plainFile = account.home() / "plain-file";  // no folder can be made below a file
    std::ofstream(plainFile) << "x";
    fileDialogs.QueueFolder(plainFile.string());
    std::string shown;
    // Answers run in queue order. This one takes the settings dialog, and the prompt box opened
    // from choose-dir takes the next; that answer finishes before this one goes on.
    Answer([](WindowImplBase& dialog) {
        Find<CButtonUI>(dialog, "choose-dir")->Activate();  // runs the prompt box, answered below
        EXPECT_EQ(Find<CEditUI>(dialog, "output-dir")->GetText().toStdString(), DefaultOutputDir());
        Find<CButtonUI>(dialog, "closebtn")->Activate();
    });
    Answer([&shown](WindowImplBase& box) {
        EXPECT_EQ(box.GetWindowClassName().toStdString(), "PromptBoxDialog");
        shown = Find<CLabelUI>(box, "msgText")->GetText().toStdString();
        Find<CButtonUI>(box, "msgConfirm")->Activate();
    });
    PostAndRun(kMsgMenuSeting, 0, 2);
    EXPECT_EQ(shown, kNoWritePermissionText);
    // The rejected folder is neither shown in the dialog nor stored.
    EXPECT_EQ(ReadString(kOutputDir), "");
}

TEST_F(MainWndDialogsTest, RowMenuMessageOpensTheFilesParametersAndTheAnswersReachQueueAndRow) {
    const auto [flag0, flag1] = AddTwoVideos();
    ASSERT_TRUE(flag0 && flag1);
    EXPECT_FALSE(flag0->IsVisible());
    VideoQueue& queue = main_->GetVideoQueue();
    // A record for task 1 only, set directly on the queue.
    queue.SetParamRecord({1, 2, 1, 12, 320, 240, 1, 1, 12, 7350, 3, 64000});

    // A file without a record opens with the defaults, whatever other files have.
    Answer([](WindowImplBase& dialog) {
        EXPECT_EQ(dialog.GetWindowClassName().toStdString(), "参数设置");
        EXPECT_TRUE(Find<COptionUI>(dialog, "compress-type-general")->IsSelected());
        EXPECT_TRUE(Find<COptionUI>(dialog, "radio_mp4")->IsSelected());
        EXPECT_EQ(Find<CComboUI>(dialog, "video-ratio")->GetCurSel(), 0);
        EXPECT_EQ(Find<CComboUI>(dialog, "audio-channel")->GetCurSel(), 0);
        EXPECT_EQ(Find<CComboUI>(dialog, "audio-sample-rate")->GetCurSel(), 4);
        EXPECT_EQ(Find<CComboUI>(dialog, "audio-bitrate")->GetCurSel(), 1);
        Find<CComboUI>(dialog, "audio-sample-rate")->SelectItem(5);
        Find<CButtonUI>(dialog, "save")->Activate();
    });
    PostAndRun(kParamDialogOpenMessage, 0, 1);
    // The saved record reaches the queue through a posted event, so it may arrive after the dialog
    // has returned.
    ASSERT_TRUE(PumpUntil([&] { return queue.FindParamRecord(0).has_value(); }));
    EXPECT_EQ(queue.FindParamRecord(0)->sampleRateIndex, 5);
    EXPECT_EQ(queue.FindParamRecord(0)->sampleRate, 32000);
    // Task 0's new record plus task 1's.
    EXPECT_EQ(queue.ParamCount(), 2u);
    EXPECT_TRUE(flag0->IsVisible());
    // Row 1's marker stays hidden even though task 1 has a record set directly on the queue.
    EXPECT_FALSE(flag1->IsVisible());

    // Reopening shows 32000 Hz; cancel drops the record and the marker while the dialog stays open.
    Answer([&](WindowImplBase& dialog) {
        EXPECT_EQ(Find<CComboUI>(dialog, "audio-sample-rate")->GetCurSel(), 5);
        Find<CButtonUI>(dialog, "cancel")->Activate();
        // The cancel takes effect while the dialog is still running, so events are pumped from
        // inside the answer.
        EXPECT_TRUE(PumpUntil([&] { return !queue.FindParamRecord(0); }));
        EXPECT_FALSE(flag0->IsVisible());
        EXPECT_TRUE(dialog.GetWidget()->isVisible());
        EXPECT_EQ(Find<CComboUI>(dialog, "audio-sample-rate")->GetCurSel(), 4);
        Find<CButtonUI>(dialog, "closebtn")->Activate();
    });
    PostAndRun(kParamDialogOpenMessage, 0, 1);
    EXPECT_FALSE(queue.FindParamRecord(0));
    EXPECT_TRUE(queue.FindParamRecord(1)) << "other files keep theirs";

    // Deleting a row drops its file's record.
    main_->PostMessage(kMsgDeleteVideo, 1, 0);
    // Posting with 1 deleted row 1, and task 1's record goes with it.
    EXPECT_TRUE(PumpUntil([&] { return !queue.FindParamRecord(1); }));
    EXPECT_EQ(queue.ParamCount(), 0u);
}

TEST_F(MainWndDialogsTest, SavedRecordForAFileWithoutARowStillReachesTheQueue) {
    // Task 9 has no row, yet the record is still stored, and a cancel for task 9 removes it.
    main_->Mailbox().PostEvent(ParamSaved{{9, 1, 0, 0, 0, 0, 0, 2, 4, 44100, 1, 128000}});
    ASSERT_TRUE(PumpUntil([&] { return main_->GetVideoQueue().FindParamRecord(9).has_value(); }));
    main_->Mailbox().PostEvent(ParamCancelled{9});
    ASSERT_TRUE(PumpUntil([&] { return !main_->GetVideoQueue().FindParamRecord(9); }));
}

}  // namespace
