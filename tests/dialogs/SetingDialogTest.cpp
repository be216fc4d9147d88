/*
 * Drives the settings dialog through its controls and checks what each action writes to the
 * configuration file, what the output-folder field shows and which prompts appear. The fixture
 * records each prompt text instead of showing it. TearDown closes the dialog and drains pending
 * events so it can free itself before the next test. Table-driven cases step through the audio
 * lists and the video choices position by position. A parameterised suite feeds folders that must
 * be refused and checks that the field and the file keep the previous folder.
 */
#include "settings/dialogs/SetingDialog.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DialogTestSupport.h"
#include "settings/ConfigKeys.h"
#include "settings/WorkingFolders.h"
#include "settings/dialogs/ChoiceTables.h"
#include "ui/Button.h"
#include "ui/Edit.h"
#include "ui/Option.h"
#include "ui/TabLayout.h"

namespace {

namespace fs = std::filesystem;

// Opens the settings dialog (not modal) and closes it at the end; prompts are recorded.
class SetingDialogTest : public DialogTest {
  protected:
    // Builds the dialog with a prompt callback that appends each text to prompts, so tests can
    // count and compare messages. It then expects Create to succeed and the paint manager to
    // report no missing controls, so later lookups by name run against a complete layout.
    SetingDialog& Open() {
        dialog_ = new SetingDialog(
            [this](WindowImplBase&, const QString& text) { prompts.push_back(text.toStdString()); });
        EXPECT_TRUE(dialog_->Create(nullptr, QString(), WindowStyle::Dialog));
        EXPECT_TRUE(dialog_->GetPaintManager().MissingControls().empty());
        return *dialog_;
    }
    // Closes the dialog if it is open and opens it again.
    SetingDialog& Reopen() {
        // Close followed by DrainEvents lets the close be processed before a new dialog is built.
        // Open then overwrites the pointer, since the closed dialog frees itself.
        if (dialog_) {
            dialog_->Close(0);
            DrainEvents();
        }
        return Open();
    }
    // Runs before the base TearDown so the dialog closes while the base fixture's state is still
    // in place.
    void TearDown() override {
        if (dialog_) {
            dialog_->Close(0);  // the dialog frees itself
            DrainEvents();
        }
        DialogTest::TearDown();
    }

    // Reads the edit as currently shown, which can differ from the stored key after text is typed
    // into it.
    std::string FieldText() { return Find<CEditUI>(*dialog_, "output-dir")->GetText().toStdString(); }
    // The picked folder comes from whatever was queued on fileDialogs; with nothing queued the
    // click acts as a cancel.
    void ClickChooseDir() { Find<CButtonUI>(*dialog_, "choose-dir")->Activate(); }

    std::vector<std::string> prompts;

  private:
    // Deleted by the dialog itself when closed; the fixture keeps it only to close it.
    SetingDialog* dialog_ = nullptr;
};

// With no stored keys the combos show their defaults. Sample-rate position 4 is 44100 and bitrate
// position 1 is 128000 in the tables below, and close behaviour is exit. Opening creates the
// default output folder but writes no key.
TEST_F(SetingDialogTest, FreshInstallShowsTheDefaultsAndCreatesTheDefaultOutputFolder) {
    SetingDialog& dialog = Open();
    EXPECT_EQ(Find<CComboUI>(dialog, "audio-channel")->GetCurSel(), 0);
    EXPECT_EQ(Find<CComboUI>(dialog, "audio-sample-rate")->GetCurSel(), 4);
    EXPECT_EQ(Find<CComboUI>(dialog, "audio-bitrate")->GetCurSel(), 1);
    EXPECT_TRUE(Find<COptionUI>(dialog, "window-close-exit")->IsSelected());
    EXPECT_FALSE(Find<COptionUI>(dialog, "window-close-tray")->IsSelected());
    EXPECT_EQ(FieldText(), DefaultOutputDir());
    EXPECT_TRUE(fs::is_directory(DefaultOutputDir()));
    EXPECT_EQ(ConfigText().find("output-dir"), std::string::npos) << "showing writes nothing";
    EXPECT_EQ(ConfigText().find("audio"), std::string::npos);
}

// Stored values decide what the controls show; sample-rate index 12 is the last entry, 7350. The
// chosen folder does not exist before opening, so the dialog has to create it.
TEST_F(SetingDialogTest, ShowsWhatTheFileHolds) {
    const std::string chosen = (account.home() / "out").string();
    WriteString(kOutputDir, chosen);
    WriteInt(kWindowClose, 1);
    WriteInt(kAudioChannelIndex, 1);
    WriteInt(kAudioSampleRateIndex, 12);
    WriteInt(kAudioBitrateIndex, 3);
    SetingDialog& dialog = Open();
    EXPECT_EQ(Find<CComboUI>(dialog, "audio-channel")->GetCurSel(), 1);
    EXPECT_EQ(Find<CComboUI>(dialog, "audio-sample-rate")->GetCurSel(), 12);
    EXPECT_EQ(Find<CComboUI>(dialog, "audio-bitrate")->GetCurSel(), 3);
    EXPECT_TRUE(Find<COptionUI>(dialog, "window-close-tray")->IsSelected());
    EXPECT_FALSE(Find<COptionUI>(dialog, "window-close-exit")->IsSelected());
    EXPECT_EQ(FieldText(), chosen);
    EXPECT_TRUE(fs::is_directory(chosen)) << "a configured folder that was deleted is made again";
}

// One combo: the key holding the selected position, the key holding the value that position stands
// for, and the value at each position.
struct AudioListCase {
    const char* control;
    IntKey indexKey;
    IntKey valueKey;
    std::vector<int> values;  // by position, as the user sees them top to bottom
};

const AudioListCase kAudioListCases[] = {
    {"audio-channel", kAudioChannelIndex, kAudioChannel, {2, 1}},
    {"audio-sample-rate",
     kAudioSampleRateIndex,
     kAudioSampleRate,
     {96000, 88200, 64000, 48000, 44100, 32000, 24000, 22050, 16000, 12000, 11025, 8000, 7350}},
    {"audio-bitrate", kAudioBitrateIndex, kAudioBitrate, {320000, 128000, 96000, 64000}},
};

TEST_F(SetingDialogTest, EveryListPositionStoresItsIndexAndValueAtOnce) {
    SetingDialog& dialog = Open();
    for (const AudioListCase& list : kAudioListCases) {
        auto* combo = Find<CComboUI>(dialog, list.control);
        ASSERT_EQ(combo->GetCount(), static_cast<int>(list.values.size())) << list.control;
        // Walk every position, ending on the first so that every entry is a change.
        for (size_t step = 1; step <= list.values.size(); ++step) {
            // step runs from 1 to n and position is step % n. For the two-entry channel list that
            // gives positions 1 then 0; for sample rates it gives 1 through 12, then 0.
            const int position = static_cast<int>(step % list.values.size());
            SCOPED_TRACE(std::string(list.control) + " position " + std::to_string(position));
            ASSERT_TRUE(combo->SelectItem(position));
            EXPECT_EQ(ReadInt(list.indexKey), position);
            EXPECT_EQ(ReadInt(list.valueKey), list.values[static_cast<size_t>(position)]);
            const int value = list.values[static_cast<size_t>(position)];
            const QString text = combo->GetItemText(position);
            // Entry text may name the value in full or divided by 1000, so 128000 passes with
            // either 128000 or 128 in the text.
            EXPECT_TRUE(text.contains(QString::number(value)) || text.contains(QString::number(value / 1000)))
                << "the entry's text names its value: " << text.toStdString();
        }
        // Position n is one past the end, so SelectItem must fail. Because the walk ended on
        // position 0, the index key must still read 0.
        EXPECT_FALSE(combo->SelectItem(static_cast<int>(list.values.size())));
        EXPECT_EQ(ReadInt(list.indexKey), 0) << "a position outside the list writes nothing";
    }
}

// key is the key name as it appears in the file; it is used both to search the file text and to
// build an IntKey.
struct VideoChoiceCase {
    const char* control;
    const char* key;
    std::vector<std::string> texts;  // top to bottom; the first is the default
};

const VideoChoiceCase kVideoChoiceCases[] = {
    {"video-codec", "video-codec", {"H.264", "H.265 (HEVC)", "AV1"}},
    {"video-speed", "video-speed", {"最快", "均衡模式", "更小(较慢)"}},
};

// Each entry of the encoder and speed lists is stored as its number and shown again the next time.
TEST_F(SetingDialogTest, VideoChoicesAreStoredAndShownWhenTheDialogOpensAgain) {
    for (const VideoChoiceCase& list : kVideoChoiceCases) {
        SCOPED_TRACE(list.control);
        // Reopening before each read and write checks that a choice survives closing and opening,
        // not only the live control.
        auto* combo = Find<CComboUI>(Reopen(), list.control);
        ASSERT_EQ(combo->GetCount(), static_cast<int>(list.texts.size()));
        for (size_t i = 0; i < list.texts.size(); ++i) {
            EXPECT_EQ(combo->GetItemText(static_cast<int>(i)).toStdString(), list.texts[i]);
        }
        EXPECT_EQ(combo->GetCurSel(), 0) << "nothing stored shows the default";
        EXPECT_EQ(ConfigText().find(list.key), std::string::npos) << "showing writes nothing";
        for (const int position : {2, 1, 0}) {
            ASSERT_TRUE(Find<CComboUI>(Reopen(), list.control)->SelectItem(position));
            // The file must hold the entry number, not its text: for example video-codec=2 after
            // picking the third entry.
            EXPECT_NE(ConfigText().find(std::string(list.key) + "=" + std::to_string(position)),
                      std::string::npos)
                << ConfigText();
            EXPECT_EQ(Find<CComboUI>(Reopen(), list.control)->GetCurSel(), position);
        }
        // A number no entry has (written by hand or by a later version) shows the default.
        WriteInt(IntKey{list.key, 0}, 7);
        EXPECT_EQ(Find<CComboUI>(Reopen(), list.control)->GetCurSel(), 0);
    }
}

// Channel entries run 2 then 1, so position 1 stores index 1 and a channel count of 1, and the
// file carries the index key literally.
TEST_F(SetingDialogTest, SecondChannelEntryStoresIndexOneAndOneChannel) {
    SetingDialog& dialog = Open();
    Find<CComboUI>(dialog, "audio-channel")->SelectItem(1);
    EXPECT_EQ(ReadInt(kAudioChannelIndex), 1);
    EXPECT_EQ(ReadInt(kAudioChannel), 1);
    EXPECT_NE(ConfigText().find("audio-channel-index=1"), std::string::npos);
}

// Tab options map other to page 1, video to page 2 and basic back to page 0. The two close options
// exclude each other: tray writes 1 and exit writes 0, and the 0 appears in the file explicitly.
TEST_F(SetingDialogTest, CloseOptionsWriteTheCloseBehaviourAndTabButtonsSwitchPages) {
    SetingDialog& dialog = Open();
    auto* pages = Find<CTabLayoutUI>(dialog, "settings");
    ASSERT_EQ(pages->GetCount(), 3);
    EXPECT_EQ(pages->GetCurSel(), 0);
    Find<COptionUI>(dialog, "other-seting")->Activate();
    EXPECT_EQ(pages->GetCurSel(), 1);
    Find<COptionUI>(dialog, "video-seting")->Activate();
    EXPECT_EQ(pages->GetCurSel(), 2);
    Find<COptionUI>(dialog, "basic-seting")->Activate();
    EXPECT_EQ(pages->GetCurSel(), 0);

    Find<COptionUI>(dialog, "window-close-tray")->Activate();
    EXPECT_EQ(ReadInt(kWindowClose), 1);
    EXPECT_FALSE(Find<COptionUI>(dialog, "window-close-exit")->IsSelected());
    Find<COptionUI>(dialog, "window-close-exit")->Activate();
    EXPECT_EQ(ReadInt(kWindowClose), 0);
    EXPECT_NE(ConfigText().find("window-close=0"), std::string::npos);
}

// The two result boxes show their keys and write them at each click, ticked or not.
TEST_F(SetingDialogTest, ResultBoxesShowAndWriteTheirKeys) {
    // keep-dates is stored as 1 first, so it opens ticked. One activation toggles each box:
    // keep-smaller goes from 0 to 1 and keep-dates from 1 to 0, and the 0 is written out.
    WriteInt(kKeepDates, 1);
    SetingDialog& dialog = Open();
    auto* keepSmaller = Find<CCheckBoxUI>(dialog, "keep-smaller");
    auto* keepDates = Find<CCheckBoxUI>(dialog, "keep-dates");
    EXPECT_FALSE(keepSmaller->GetCheck());
    EXPECT_TRUE(keepDates->GetCheck());
    keepSmaller->Activate();
    keepDates->Activate();
    EXPECT_EQ(ReadInt(kKeepSmaller), 1);
    EXPECT_EQ(ReadInt(kKeepDates), 0);
    EXPECT_NE(ConfigText().find("keep-dates=0"), std::string::npos);
}

// The folder name contains a space. After the pick, the picker title, the field, the stored key
// and GetOutputDir must all agree, the probe must leave the folder empty, and no prompt may
// appear.
TEST_F(SetingDialogTest, ChoosingAWritableFolderShowsAndStoresIt) {
    Open();
    const fs::path chosen = account.home() / "videos out";
    fs::create_directories(chosen);
    fileDialogs.QueueFolder(chosen.string());
    ClickChooseDir();
    ASSERT_EQ(fileDialogs.asked.size(), 1u);
    EXPECT_EQ(fileDialogs.asked[0].toStdString(), kChooseOutputDirTitle);
    EXPECT_EQ(FieldText(), chosen.string());
    EXPECT_EQ(ReadString(kOutputDir), chosen.string());
    EXPECT_EQ(GetOutputDir(), chosen.string()) << "the next job writes there";
    EXPECT_TRUE(fs::is_empty(chosen)) << "the probe file is gone";
    EXPECT_TRUE(prompts.empty());
}

// A user file already named compressTmp must keep its content and remain the only entry, so the
// probe may neither write to nor delete that name.
TEST_F(SetingDialogTest, UsersCompressTmpSurvivesTheProbe) {
    Open();
    const fs::path chosen = account.home() / "mine";
    fs::create_directories(chosen);
    std::ofstream(chosen / "compressTmp") << "a file of the user's";
    fileDialogs.QueueFolder(chosen.string());
    ClickChooseDir();
    EXPECT_EQ(ReadWholeFile(chosen / "compressTmp"), "a file of the user's");
    EXPECT_EQ(std::distance(fs::directory_iterator(chosen), {}), 1) << "nothing else is left behind";
    EXPECT_EQ(ReadString(kOutputDir), chosen.string());
}

// prepare builds the folder under the test home and returns the path to pick; message is the
// single prompt expected.
struct RefusedFolderCase {
    const char* name;
    std::string (*prepare)(const fs::path& home);
    const char* message;
};

class RefusedFolderTest : public SetingDialogTest, public testing::WithParamInterface<RefusedFolderCase> {};

// Runs as root too: the folders below refuse a new file whatever the permission bits say.
TEST_P(RefusedFolderTest, ShowsTheMessageAndKeepsTheOldFolderInFieldAndFile) {
    // A previous folder is stored first so a refusal can be seen to keep it. configBefore compares
    // the whole file, so no key at all may change.
    const fs::path previous = account.home() / "previous";
    WriteString(kOutputDir, previous.string());
    Open();
    const std::string configBefore = ConfigText();
    fileDialogs.QueueFolder(GetParam().prepare(account.home()));
    ClickChooseDir();
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts[0], GetParam().message);
    EXPECT_EQ(FieldText(), previous.string());
    EXPECT_EQ(ReadString(kOutputDir), previous.string());
    EXPECT_EQ(ConfigText(), configBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Folders, RefusedFolderTest,
    testing::Values(
        // sysfs lets nobody create files, root included.
        RefusedFolderCase{"KernelFolder", [](const fs::path&) { return std::string("/sys/kernel"); },
                          kNoWritePermissionText},
        RefusedFolderCase{"RegularFileInPlaceOfTheFolder",
                          [](const fs::path& home) {
                              // A plain file where a folder is expected is refused with the same
                              // text as the kernel folder.
                              std::ofstream(home / "plain-file") << "x";
                              return (home / "plain-file").string();
                          },
                          kNoWritePermissionText},
        // Writable, but the configuration file would hand back another folder.
        RefusedFolderCase{"NameWithALineBreak",
                          [](const fs::path& home) {
                              fs::create_directories(home / "two\nlines");
                              return (home / "two\nlines").string();
                          },
                          kUnusableFolderText},
        RefusedFolderCase{"PathLongerThanAValueHolds",
                          [](const fs::path& home) {
                              // Six names of 50 characters, each with a separator, add 306
                              // characters to the home path.
                              fs::path deep = home;
                              for (int i = 0; i < 6; ++i) {
                                  deep /= std::string(50, static_cast<char>('a' + i));
                              }
                              fs::create_directories(deep);
                              return deep.string();
                          },
                          kUnusableFolderText}),
    [](const testing::TestParamInfo<RefusedFolderCase>& info) { return std::string(info.param.name); });

// A cancel leaves both the field and the file exactly as they were and shows no prompt.
TEST_F(SetingDialogTest, CancelledPickerChangesNothing) {
    Open();
    const std::string field = FieldText();
    const std::string config = ConfigText();
    ClickChooseDir();  // nothing queued: the user cancels
    EXPECT_EQ(FieldText(), field);
    EXPECT_EQ(ConfigText(), config);
    EXPECT_TRUE(prompts.empty());
}

// open-dir opens the field's current text: first the default folder, then a typed path that was
// never stored. The stored output key therefore stays empty.
TEST_F(SetingDialogTest, OpenDirOpensWhatTheFieldShowsNotWhatTheFileHolds) {
    SetingDialog& dialog = Open();
    Find<CButtonUI>(dialog, "open-dir")->Activate();
    ASSERT_EQ(opener.opened.size(), 1u);
    EXPECT_EQ(opener.opened[0], DefaultOutputDir());

    const std::string typed = (account.home() / "typed").string();
    Find<CEditUI>(dialog, "output-dir")->SetText(QString::fromStdString(typed));
    Find<CButtonUI>(dialog, "open-dir")->Activate();
    ASSERT_EQ(opener.opened.size(), 2u);
    EXPECT_EQ(opener.opened[1], typed);
    EXPECT_EQ(ReadString(kOutputDir), "");
}

// RunModal blocks until the queued answer activates closebtn. It returns 0, and the window count
// drops back to its earlier value, so the dialog has freed itself. Bitrate position 0 stores
// 320000.
TEST_F(SetingDialogTest, RunsModallyUntilItsCloseButtonAndFreesItself) {
    const size_t windowsBefore = WindowImplBase::AllWindows().size();
    QueueModalAnswer([](WindowImplBase& window) {
        EXPECT_EQ(window.GetWindowClassName().toStdString(), "系统设置");
        window.GetPaintManager().FindControl<CComboUI>("audio-bitrate")->SelectItem(0);
        window.GetPaintManager().FindControl<CButtonUI>("closebtn")->Activate();
    });
    EXPECT_EQ(SetingDialog::RunModal(nullptr, {}), 0);
    EXPECT_EQ(WindowImplBase::AllWindows().size(), windowsBefore);
    EXPECT_EQ(ReadInt(kAudioBitrate), 320000);
}

}  // namespace
