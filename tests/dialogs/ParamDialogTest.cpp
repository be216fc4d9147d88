/*
 * Tests the parameter dialog on its own and the records it leaves in a video queue. Each test
 * queues a modal answer that reads or changes the dialog's options and lists as a user would, then
 * runs the dialog modally from a seed record. RecordingReceiver keeps every save and cancel event
 * the dialog posts. ParamRecordsTest hands those events to a VideoQueue the way the main window
 * does, then opens the dialog again from the queue's records.
 */
#include "settings/dialogs/ParamDialog.h"

#include <cstring>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "DialogTestSupport.h"
#include "engine/VideoQueue.h"
#include "settings/dialogs/ParamMessages.h"
#include "settings/dialogs/ParamRecords.h"
#include "ui/Button.h"

// Found by argument lookup, so they live beside ParamRecord in the global namespace.
static bool operator==(const ParamRecord& a, const ParamRecord& b) {
    // Compares the two records byte for byte, so every field, the encoder and speed included, must
    // match.
    return std::memcmp(&a, &b, sizeof(ParamRecord)) == 0;
}

// googletest uses this to print records in failure messages. The braced records in this file list
// their fields in the same order.
static void PrintTo(const ParamRecord& r, std::ostream* out) {
    *out << "{task " << r.taskId << ", level " << r.compressType << ", container " << r.videoType << ", size "
         << r.ratioIndex << ":" << r.width << "x" << r.height << ", channels " << r.channelIndex << ":"
         << r.channel << ", rate " << r.sampleRateIndex << ":" << r.sampleRate << ", bitrate "
         << r.bitrateIndex << ":" << r.bitrate << ", codec " << r.codec << ", speed " << r.speed << "}";
}

namespace {

// What the dialog posted: the number of the message, the task and, for a save, the record.
struct Posted {
    uint32_t message = 0;
    int32_t taskId = 0;
    std::optional<ParamRecord> record;
};

class RecordingReceiver : public ParamEventReceiver {
  public:
    void PostEvent(ParamEvent event) override {
        Posted posted;
        // Any event that is not a save is read as a cancel and carries only the task id.
        posted.message = MessageNumberOf(event);
        if (const auto* saved = std::get_if<ParamSaved>(&event)) {
            posted.taskId = saved->record.taskId;
            posted.record = saved->record;
        } else {
            posted.taskId = std::get<ParamCancelled>(event).taskId;
        }
        messages.push_back(posted);
    }
    std::vector<Posted> messages;
};

// The user's selections in the dialog, by control.
struct Selections {
    const char* level;      // option name, or nullptr for none selected
    const char* container;  // option name, or nullptr
    int ratio;
    int channel;
    int sampleRate;
    int bitrate;
    int codec = 0;  // positions of the encoder and speed lists
    int speed = 0;
};

Selections ReadSelections(WindowImplBase& dialog) {
    Selections shown{nullptr, nullptr, -1, -1, -1, -1};
    // Every option in each group is checked, so a second selected option is reported instead of
    // hidden.
    for (const char* name : {"compress-type-general", "compress-type-deep", "compress-type-limit"}) {
        if (Find<COptionUI>(dialog, name)->IsSelected()) {
            EXPECT_EQ(shown.level, nullptr) << "two levels selected";
            shown.level = name;
        }
    }
    for (const char* name : {"radio_mp4", "radio_flv"}) {
        if (Find<COptionUI>(dialog, name)->IsSelected()) {
            EXPECT_EQ(shown.container, nullptr) << "two containers selected";
            shown.container = name;
        }
    }
    shown.ratio = Find<CComboUI>(dialog, "video-ratio")->GetCurSel();
    shown.channel = Find<CComboUI>(dialog, "audio-channel")->GetCurSel();
    shown.sampleRate = Find<CComboUI>(dialog, "audio-sample-rate")->GetCurSel();
    shown.bitrate = Find<CComboUI>(dialog, "audio-bitrate")->GetCurSel();
    shown.codec = Find<CComboUI>(dialog, "video-codec")->GetCurSel();
    shown.speed = Find<CComboUI>(dialog, "video-speed")->GetCurSel();
    return shown;
}

void ExpectShows(WindowImplBase& dialog, const Selections& expected) {
    const Selections shown = ReadSelections(dialog);
    // EXPECT_STREQ treats two null pointers as equal, so "no option selected" can be expected as
    // nullptr.
    EXPECT_STREQ(shown.level, expected.level);
    EXPECT_STREQ(shown.container, expected.container);
    EXPECT_EQ(shown.ratio, expected.ratio);
    EXPECT_EQ(shown.channel, expected.channel);
    EXPECT_EQ(shown.sampleRate, expected.sampleRate);
    EXPECT_EQ(shown.bitrate, expected.bitrate);
    EXPECT_EQ(shown.codec, expected.codec);
    EXPECT_EQ(shown.speed, expected.speed);
}

// Makes the selections the way a user does: clicking options, choosing list entries.
void Choose(WindowImplBase& dialog, const Selections& wanted) {
    // A null name leaves that group as the dialog shows it.
    if (wanted.level) {
        Find<COptionUI>(dialog, wanted.level)->Activate();
    }
    if (wanted.container) {
        Find<COptionUI>(dialog, wanted.container)->Activate();
    }
    Find<CComboUI>(dialog, "video-ratio")->SelectItem(wanted.ratio);
    Find<CComboUI>(dialog, "audio-channel")->SelectItem(wanted.channel);
    Find<CComboUI>(dialog, "audio-sample-rate")->SelectItem(wanted.sampleRate);
    Find<CComboUI>(dialog, "audio-bitrate")->SelectItem(wanted.bitrate);
    // Speed is chosen before the encoder, and the encoder after the container, so its enabled
    // state reflects the container just clicked; under FLV, wanted.codec is skipped.
    Find<CComboUI>(dialog, "video-speed")->SelectItem(wanted.speed);
    auto* codec = Find<CComboUI>(dialog, "video-codec");
    if (codec->IsEnabled()) {  // a user cannot choose from a disabled list
        codec->SelectItem(wanted.codec);
    }
}

void Click(WindowImplBase& dialog, const char* button) {
    Find<CButtonUI>(dialog, button)->Activate();
}

// Level general and container MP4, the first size and channel entries, sample-rate position 4 and
// bitrate position 1; the encoder and speed stay at their first entries.
const Selections kDefaultSelections{"compress-type-general", "radio_mp4", 0, 0, 4, 1};

class ParamDialogTest : public DialogTest {
  protected:
    // Runs the dialog for taskId modally with the answer and returns its result.
    int Run(int32_t taskId, const ParamRecord& seed, ModalAnswer answer) {
        QueueModalAnswer([answer = std::move(answer)](WindowImplBase& dialog) {
            // Checked before the answer runs, so every test fails if the paint manager reports
            // missing controls.
            EXPECT_TRUE(dialog.GetPaintManager().MissingControls().empty());
            answer(dialog);
        });
        // There is no parent window. The result is 1 after a save and 0 after any other close, as
        // the tests below expect.
        return ParamDialog::RunModal(nullptr, receiver, taskId, seed);
    }

    RecordingReceiver receiver;
};

TEST_F(ParamDialogTest, DefaultRecordShowsGeneralMp4SourceSizeStereo44100And128k) {
    const int result = Run(7, DefaultParamRecord(7), [](WindowImplBase& dialog) {
        EXPECT_EQ(dialog.GetWindowClassName().toStdString(), "参数设置");
        ExpectShows(dialog, kDefaultSelections);
        Click(dialog, "closebtn");
    });
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(receiver.messages.empty()) << "closing without save posts nothing";
}

struct SeedCase {
    const char* name;
    ParamRecord seed;
    Selections shown;
};

class ParamSeedTest : public ParamDialogTest, public testing::WithParamInterface<SeedCase> {};

TEST_P(ParamSeedTest, ShowsTheRecordItStartsFrom) {
    // GetParam is static in googletest, so this capture-less answer can call it while the test
    // runs.
    Run(3, GetParam().seed, [](WindowImplBase& dialog) {
        ExpectShows(dialog, GetParam().shown);
        Click(dialog, "closebtn");
    });
    EXPECT_TRUE(receiver.messages.empty());
}

// Seeds give list positions directly: Deep's compressType 1, ratio 2, channel 1, sample rate 5 and
// bitrate 3 are shown as those positions. An encoder of 9 or a speed of -1 shows the first entry.
INSTANTIATE_TEST_SUITE_P(
    Records, ParamSeedTest,
    testing::Values(SeedCase{"Deep",
                             {3, 1, 0, 2, 1280, 720, 1, 1, 5, 32000, 3, 64000},
                             {"compress-type-deep", "radio_mp4", 2, 1, 5, 3}},
                    SeedCase{"LimitFlvSmallest",
                             {3, 2, 1, 12, 320, 240, 0, 2, 12, 7350, 0, 320000},
                             {"compress-type-limit", "radio_flv", 12, 0, 12, 0}},
                    SeedCase{"H265Balanced",
                             {3, 0, 0, 0, 0, 0, 0, 2, 4, 44100, 1, 128000, 1, 1},
                             {"compress-type-general", "radio_mp4", 0, 0, 4, 1, 1, 1}},
                    // FLV shows H.264 whatever the record's encoder.
                    SeedCase{"FlvAv1Smallest",
                             {3, 0, 1, 0, 0, 0, 0, 2, 4, 44100, 1, 128000, 2, 2},
                             {"compress-type-general", "radio_flv", 0, 0, 4, 1, 0, 2}},
                    // Values no option stands for select none; the lists keep their first entry.
                    SeedCase{"UnknownLevelAndContainer",
                             {3, 5, 3, 0, 0, 0, 0, 2, 0, 96000, 1, 128000},
                             {nullptr, nullptr, 0, 0, 0, 1}},
                    SeedCase{"UnknownCodecAndSpeed",
                             {3, 0, 0, 0, 0, 0, 0, 2, 4, 44100, 1, 128000, 9, -1},
                             {"compress-type-general", "radio_mp4", 0, 0, 4, 1, 0, 0}}),
    [](const testing::TestParamInfo<SeedCase>& info) { return std::string(info.param.name); });

struct SaveCase {
    const char* name;
    Selections chosen;
    ParamRecord expected;  // taskId 9
};

class ParamSaveTest : public ParamDialogTest, public testing::WithParamInterface<SaveCase> {};

TEST_P(ParamSaveTest, SavePostsANewRecordFilledFromTheSelectionsAndCloses) {
    // Every save case starts from the defaults for task 9, so any value left unchosen stays at its
    // default.
    const int result = Run(9, DefaultParamRecord(9), [](WindowImplBase& dialog) {
        Choose(dialog, GetParam().chosen);
        Click(dialog, "save");
    });
    EXPECT_EQ(result, 1);
    ASSERT_EQ(receiver.messages.size(), 1u);
    EXPECT_EQ(receiver.messages[0].message, kParamSavedMessage);
    ASSERT_TRUE(receiver.messages[0].record);
    EXPECT_EQ(*receiver.messages[0].record, GetParam().expected);
}

// Saving stores each chosen position together with its value. For example, LimitFlvSmallestMono
// picks size 12 (320x240), channel 1 (one channel), rate 12 (7350 Hz) and bitrate 3 (64000), while
// size 0 stores 0x0. SampleRate32000 clicks no option, so level and container keep the seed's
// values.
INSTANTIATE_TEST_SUITE_P(
    Choices, ParamSaveTest,
    testing::Values(SaveCase{"Untouched", kDefaultSelections, {9, 0, 0, 0, 0, 0, 0, 2, 4, 44100, 1, 128000}},
                    SaveCase{"SampleRate32000",
                             {nullptr, nullptr, 0, 0, 5, 1},
                             {9, 0, 0, 0, 0, 0, 0, 2, 5, 32000, 1, 128000}},
                    SaveCase{"LimitFlvSmallestMono",
                             {"compress-type-limit", "radio_flv", 12, 1, 12, 3},
                             {9, 2, 1, 12, 320, 240, 1, 1, 12, 7350, 3, 64000}},
                    SaveCase{"DeepFullHdHighest",
                             {"compress-type-deep", "radio_mp4", 1, 0, 0, 0},
                             {9, 1, 0, 1, 1920, 1080, 0, 2, 0, 96000, 0, 320000}},
                    SaveCase{"Av1Smallest",
                             {"compress-type-general", "radio_mp4", 0, 0, 4, 1, 2, 2},
                             {9, 0, 0, 0, 0, 0, 0, 2, 4, 44100, 1, 128000, 2, 2}},
                    SaveCase{"H265Balanced",
                             {"compress-type-deep", "radio_mp4", 0, 0, 4, 1, 1, 1},
                             {9, 1, 0, 0, 0, 0, 0, 2, 4, 44100, 1, 128000, 1, 1}},
                    SaveCase{"Pal",
                             {"compress-type-general", "radio_flv", 5, 0, 3, 2},
                             {9, 0, 1, 5, 720, 576, 0, 2, 3, 48000, 2, 96000}}),
    [](const testing::TestParamInfo<SaveCase>& info) { return std::string(info.param.name); });

TEST_F(ParamDialogTest, SaveAfterUnknownValuesKeepsThemWhereNothingIsSelected) {
    // Level 5 and container 3 match no option, so neither group has a selection.
    Run(4, {4, 5, 3, 0, 0, 0, 0, 2, 0, 96000, 1, 128000},
        [](WindowImplBase& dialog) { Click(dialog, "save"); });
    ASSERT_EQ(receiver.messages.size(), 1u);
    ASSERT_TRUE(receiver.messages[0].record);
    EXPECT_EQ(receiver.messages[0].record->compressType, 5);
    // With nothing selected, save keeps the seed's values instead of falling back to the defaults.
    EXPECT_EQ(receiver.messages[0].record->videoType, 3);
}

struct CodecStep {
    const char* container;  // the option clicked, or nullptr for the dialog as it opens
    const char* shownCodec;
    bool codecEnabled;
};

// FLV takes the encoder list away and shows H.264; another container gives the user's choice back, and
// the record keeps it (the job takes H.264 for FLV by itself).
TEST_F(ParamDialogTest, FlvShowsH264InADisabledEncoderListAndKeepsTheChoiceForOtherContainers) {
    // The encoder list shows the seed's AV1 under MP4 and H.264 under FLV, switching each time the
    // container changes.
    const CodecStep steps[] = {
        {nullptr, "H.264", false},  {"radio_mp4", "AV1", true},    {"radio_flv", "H.264", false},
        {"radio_mp4", "AV1", true}, {"radio_flv", "H.264", false},
    };
    // Seed: FLV with encoder position 2.
    ParamRecord seed = DefaultParamRecord(2);
    seed.videoType = 1;
    seed.codec = 2;
    Run(2, seed, [&steps](WindowImplBase& dialog) {
        auto* codec = Find<CComboUI>(dialog, "video-codec");
        for (const CodecStep& step : steps) {
            if (step.container) {
                Find<COptionUI>(dialog, step.container)->Activate();
            }
            // Labels the checks with the step's container, so a failure names its step.
            SCOPED_TRACE(step.container ? step.container : "opened");
            EXPECT_EQ(codec->GetText().toStdString(), step.shownCodec);
            EXPECT_EQ(codec->IsEnabled(), step.codecEnabled);
        }
        Click(dialog, "save");
    });
    ASSERT_EQ(receiver.messages.size(), 1u);
    ASSERT_TRUE(receiver.messages[0].record);
    // The last click was FLV, yet the record keeps encoder 2.
    EXPECT_EQ(receiver.messages[0].record->videoType, 1);
    EXPECT_EQ(receiver.messages[0].record->codec, 2);
}

TEST_F(ParamDialogTest, CancelShowsTheDefaultsPostsTheTaskIdAndStaysOpen) {
    // An FLV seed, so the encoder list starts disabled.
    const ParamRecord saved{5, 2, 1, 12, 320, 240, 1, 1, 12, 7350, 3, 64000, 1, 2};
    const int result = Run(5, saved, [this](WindowImplBase& dialog) {
        EXPECT_FALSE(Find<CComboUI>(dialog, "video-codec")->IsEnabled());
        // Cancel resets the selections to the defaults and posts the cancel at once, while the
        // dialog keeps running.
        Click(dialog, "cancel");
        ExpectShows(dialog, kDefaultSelections);
        EXPECT_TRUE(Find<CComboUI>(dialog, "video-codec")->IsEnabled())
            << "the default MP4 takes any encoder";
        EXPECT_TRUE(dialog.GetWidget()->isVisible()) << "cancel leaves the dialog open";
        ASSERT_EQ(receiver.messages.size(), 1u);
        EXPECT_EQ(receiver.messages[0].message, kParamCancelledMessage);
        EXPECT_EQ(receiver.messages[0].taskId, 5);
        // A save after cancel takes the selections as they are now.
        Find<CComboUI>(dialog, "audio-sample-rate")->SelectItem(5);
        Click(dialog, "save");
    });
    EXPECT_EQ(result, 1);
    ASSERT_EQ(receiver.messages.size(), 2u);
    ASSERT_TRUE(receiver.messages[1].record);
    // Only the sample rate differs from the defaults; the seed's encoder 1 and speed 2 are gone.
    EXPECT_EQ(*receiver.messages[1].record, (ParamRecord{5, 0, 0, 0, 0, 0, 0, 2, 5, 32000, 1, 128000, 0, 0}));
}

TEST_F(ParamDialogTest, CancelThenCloseLeavesOnlyTheCancel) {
    Run(6, DefaultParamRecord(6), [](WindowImplBase& dialog) {
        Click(dialog, "cancel");
        // A close after a cancel adds no event.
        Click(dialog, "closebtn");
    });
    ASSERT_EQ(receiver.messages.size(), 1u);
    EXPECT_EQ(receiver.messages[0].message, kParamCancelledMessage);
}

// The main window's side: records kept by task id in the video queue.
class ParamRecordsTest : public ParamDialogTest {
  protected:
    // Hands the dialog's messages to the queue the way the main window's handlers do.
    void Deliver() {
        // A save adds the task's record or replaces an existing one; a cancel removes it.
        for (Posted& posted : receiver.messages) {
            if (posted.message == kParamSavedMessage) {
                StoreSavedParamRecord(queue, *posted.record);
            } else if (posted.message == kParamCancelledMessage) {
                queue.RemoveParamRecord(posted.taskId);
            }
        }
        // Cleared so the next Deliver handles only events posted since this one.
        receiver.messages.clear();
    }

    VideoQueue queue;
};

TEST_F(ParamRecordsTest, SavedSampleRateComesBackForThatFileOnlyAndCancelDropsIt) {
    // ParamDialogSeed gives the task's stored record, or the defaults when it has none, as the
    // second run shows.
    Run(1, ParamDialogSeed(queue, 1), [](WindowImplBase& dialog) {
        Find<CComboUI>(dialog, "audio-sample-rate")->SelectItem(5);
        Click(dialog, "save");
    });
    Deliver();
    ASSERT_TRUE(queue.FindParamRecord(1));
    EXPECT_EQ(queue.FindParamRecord(1)->sampleRateIndex, 5);
    EXPECT_EQ(queue.FindParamRecord(1)->sampleRate, 32000);

    // Another file opens with the defaults, whatever the first one has.
    Run(2, ParamDialogSeed(queue, 2), [](WindowImplBase& dialog) {
        ExpectShows(dialog, kDefaultSelections);
        Click(dialog, "closebtn");
    });
    // The first file shows its own choice again.
    Run(1, ParamDialogSeed(queue, 1), [](WindowImplBase& dialog) {
        EXPECT_EQ(Find<CComboUI>(dialog, "audio-sample-rate")->GetCurSel(), 5);
        // Once delivered, the cancel drops task 1's record; the close posts nothing.
        Click(dialog, "cancel");
        Click(dialog, "closebtn");
    });
    Deliver();
    EXPECT_FALSE(queue.FindParamRecord(1));
    EXPECT_EQ(queue.ParamCount(), 0u);
}

TEST_F(ParamRecordsTest, SavedEncoderAndSpeedComeBackWhenTheDialogOpensAgain) {
    Run(1, ParamDialogSeed(queue, 1), [](WindowImplBase& dialog) {
        Find<CComboUI>(dialog, "video-codec")->SelectItem(1);
        Find<CComboUI>(dialog, "video-speed")->SelectItem(2);
        Click(dialog, "save");
    });
    Deliver();
    Run(1, ParamDialogSeed(queue, 1), [](WindowImplBase& dialog) {
        // Encoder position 1 and speed position 2 come back as their entries' text.
        EXPECT_EQ(Find<CComboUI>(dialog, "video-codec")->GetText().toStdString(), "H.265 (HEVC)");
        EXPECT_EQ(Find<CComboUI>(dialog, "video-speed")->GetText().toStdString(), "更小(较慢)");
        Click(dialog, "closebtn");
    });
}

TEST_F(ParamRecordsTest, SavingAgainReplacesTheFilesRecord) {
    // The second save replaces the first; position 11 stores 8000 Hz.
    for (const int position : {5, 11}) {
        Run(8, ParamDialogSeed(queue, 8), [position](WindowImplBase& dialog) {
            Find<CComboUI>(dialog, "audio-sample-rate")->SelectItem(position);
            Click(dialog, "save");
        });
        Deliver();
    }
    EXPECT_EQ(queue.ParamCount(), 1u);
    EXPECT_EQ(queue.FindParamRecord(8)->sampleRate, 8000);
}

TEST_F(ParamRecordsTest, DeletingTheFileDropsItsRecord) {
    queue.AddFile(3, FileEntry{"a.mp4", "/videos/a.mp4", 1});
    Run(3, ParamDialogSeed(queue, 3), [](WindowImplBase& dialog) { Click(dialog, "save"); });
    Deliver();
    ASSERT_TRUE(queue.FindParamRecord(3));
    // Removing the file also removes its record, without any cancel from the dialog.
    ASSERT_TRUE(queue.RemoveFile(3));
    EXPECT_FALSE(queue.FindParamRecord(3));
    EXPECT_EQ(queue.ParamCount(), 0u);
}

}  // namespace
