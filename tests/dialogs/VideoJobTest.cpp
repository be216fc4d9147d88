#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DialogTestSupport.h"
#include "engine/EngineEvents.h"
#include "engine/JobRecords.h"
#include "engine/VideoQueue.h"
#include "engine/VideoWorker.h"
#include "platform/EventQueue.h"
#include "platform/Log.h"
#include "settings/dialogs/ParamDialog.h"
#include "settings/dialogs/ParamMessages.h"
#include "settings/dialogs/ParamRecords.h"
#include "settings/dialogs/SetingDialog.h"
#include "tests/support/RunFfmpeg.h"
#include "ui/Button.h"

namespace {

namespace fs = std::filesystem;

// Takes the worker's events of one job up to its last one; the number of that one's message.
uint32_t WaitForJobEnd(EventQueue<EngineEvent>& receiver) {
    while (const std::optional<EngineEvent> event = receiver.TakeFor(std::chrono::seconds(60))) {
        if (std::holds_alternative<VideoFinishedRecord>(*event) ||
            std::holds_alternative<VideoFailedRecord>(*event)) {
            return MessageNumberOf(*event);
        }
    }
    return 0;
}

// The choices of both dialogs reach the next video job: the worker runs the real encoder, and the
// command line it logs shows which values it used.
class DialogChoicesReachTheJobTest : public DialogTest {
  protected:
    void SetUp() override {
        DialogTest::SetUp();
        clip_ = (account.home() / "clip.mov").string();
        ASSERT_TRUE(RunFfmpeg({"-f", "lavfi", "-i", "testsrc2=size=320x240:rate=25:duration=1", "-f", "lavfi",
                               "-i", "sine=frequency=440:duration=1", "-c:v", "mpeg4", "-c:a", "pcm_s16le",
                               "-shortest", clip_}));
        log_ = std::make_unique<platform::LogCapture>();
        worker_ =
            std::make_unique<VideoWorker>(queue_, receiver_);  // output folder and encoder as the program
    }
    void TearDown() override {
        worker_.reset();
        log_.reset();
        DialogTest::TearDown();
    }

    // Runs the job of the clip as taskId and returns the command line the worker logged for it.
    std::string Compress(int32_t taskId) {
        queue_.AddFile(taskId, *MakeFileEntry(clip_));
        const size_t start = log_->Text().size();
        queue_.EnqueueVideoJob(taskId);
        EXPECT_EQ(WaitForJobEnd(receiver_), kVideoFinishedMessage);
        queue_.FinishVideoJob(taskId);
        return log_->Text().substr(start);
    }

    // What the user does in the settings dialog: a new output folder and other audio values.
    void ChooseSettings(const fs::path& outputDir) {
        fs::create_directories(outputDir);
        fileDialogs.QueueFolder(outputDir.string());
        QueueModalAnswer([](WindowImplBase& dialog) {
            Find<CButtonUI>(dialog, "choose-dir")->Activate();
            Find<CComboUI>(dialog, "audio-channel")->SelectItem(1);
            Find<CComboUI>(dialog, "audio-sample-rate")->SelectItem(7);
            Find<CComboUI>(dialog, "audio-bitrate")->SelectItem(2);
            Find<CButtonUI>(dialog, "closebtn")->Activate();
        });
        SetingDialog::RunModal(nullptr, {});
    }

    // What the user does in the parameter dialog of taskId; the record goes into the queue as the main
    // window's handler puts it there.
    void SaveParameters(int32_t taskId) {
        EventQueue<ParamEvent> mainWindow;
        QueueModalAnswer([](WindowImplBase& dialog) {
            Find<COptionUI>(dialog, "compress-type-limit")->Activate();
            Find<COptionUI>(dialog, "radio_flv")->Activate();
            Find<CComboUI>(dialog, "video-ratio")->SelectItem(12);
            Find<CComboUI>(dialog, "audio-sample-rate")->SelectItem(5);
            Find<CComboUI>(dialog, "audio-bitrate")->SelectItem(3);
            Find<CButtonUI>(dialog, "save")->Activate();
        });
        ParamDialog::RunModal(nullptr, mainWindow, taskId, ParamDialogSeed(queue_, taskId));
        const ParamEvent saved = mainWindow.Take();
        ASSERT_TRUE(std::holds_alternative<ParamSaved>(saved));
        StoreSavedParamRecord(queue_, std::get<ParamSaved>(saved).record);
    }

    std::string clip_;
    std::unique_ptr<platform::LogCapture> log_;
    VideoQueue queue_;
    EventQueue<EngineEvent> receiver_;
    std::unique_ptr<VideoWorker> worker_;
};

TEST_F(DialogChoicesReachTheJobTest, FileWithARecordUsesItsValuesOthersTheConfiguration) {
    const fs::path outputDir = account.home() / "compressed";
    ChooseSettings(outputDir);
    SaveParameters(1);

    const std::string withRecord = Compress(1);
    EXPECT_NE(withRecord.find(" -s \"320*240\""), std::string::npos) << withRecord;
    EXPECT_NE(withRecord.find(" -crf 38 -ab 64000 -ar 32000 -ac 2 "), std::string::npos) << withRecord;
    // the encoder writes under the hidden partial name in the chosen folder
    EXPECT_NE(withRecord.find((outputDir / ".clip.partial.flv").string()), std::string::npos) << withRecord;
    EXPECT_TRUE(fs::exists(outputDir / "clip.flv"));

    const std::string withoutRecord = Compress(2);
    EXPECT_EQ(withoutRecord.find(" -s "), std::string::npos) << withoutRecord;
    EXPECT_NE(withoutRecord.find(" -crf 28 -ab 96000 -ar 22050 -ac 1 "), std::string::npos) << withoutRecord;
    EXPECT_NE(withoutRecord.find((outputDir / ".clip.partial.mp4").string()), std::string::npos)
        << withoutRecord;
    EXPECT_TRUE(fs::exists(outputDir / "clip.mp4"));

    // Once the record is dropped, the file follows the configuration as well.
    ASSERT_TRUE(queue_.RemoveParamRecord(1));
    const std::string dropped = Compress(1);
    EXPECT_NE(dropped.find(" -crf 28 -ab 96000 -ar 22050 -ac 1 "), std::string::npos) << dropped;
}

}  // namespace
