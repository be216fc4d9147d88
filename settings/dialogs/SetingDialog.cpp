/*
 * Runs the program-wide settings dialog, with tables that map control names to configuration keys
 * so each notification writes its key at once. InitWindow finds the controls and fills the codec
 * and speed lists before showing the stored values, so those selections land in lists that are
 * already filled. Notify sends selection changes, list picks and clicks to their handlers; only a
 * refused folder choice stops a message before the base class sees it. The dialog owns itself from
 * RunModal until OnFinalMessage deletes it.
 */
#include "settings/dialogs/SetingDialog.h"

#include <optional>
#include <span>
#include <string>

#include "settings/ConfigKeys.h"
#include "settings/WorkingFolders.h"
#include "settings/dialogs/ChoiceCombo.h"
#include "settings/dialogs/ChoiceTables.h"
#include "settings/dialogs/FolderOpener.h"
#include "settings/dialogs/WriteProbe.h"
#include "ui/Button.h"
#include "ui/Combo.h"
#include "ui/Edit.h"
#include "ui/FileDialogs.h"
#include "ui/Option.h"
#include "ui/RethrowAs.h"
#include "ui/TabLayout.h"

namespace {

// A check box of the first page and the key it writes (1 ticked, 0 not).
struct ResultBox {
    const char* control;
    IntKey key;
};

// Matched first in OnSelectChanged, before its selected-state check, so unticking a box still
// writes 0.
const ResultBox kResultBoxes[] = {
    {"keep-smaller", kKeepSmaller},
    {"keep-dates", kKeepDates},
};

// A list of the dialog: its index key, its value key and the values by position.
struct AudioList {
    const char* control;
    IntKey indexKey;
    IntKey valueKey;
    std::span<const int> (*choices)();
};

// The index key keeps the list row to reselect at the next opening, and the value key keeps that
// row's entry of the table; both are written together in OnItemSelect.
const AudioList kAudioLists[] = {
    {"audio-channel", kAudioChannelIndex, kAudioChannel, AudioChannelChoices},
    {"audio-sample-rate", kAudioSampleRateIndex, kAudioSampleRate, AudioSampleRateChoices},
    {"audio-bitrate", kAudioBitrateIndex, kAudioBitrate, AudioBitrateChoices},
};

// The tab buttons and the page each shows.
struct TabButton {
    const char* control;
    int page;
};

// page is the index handed to the settings tab layout; a tab button switches pages only when it
// becomes selected.
const TabButton kTabButtons[] = {
    {"basic-seting", 0},
    {"other-seting", 1},
    {"video-seting", 2},
};

// Stores the choice at position of a list filled from the key's table; false for a position outside it.
template <class E>
bool SaveChoiceAt(ChoiceKey<E> key, int position) {
    // A position outside the table gives no choice, so nothing is written; otherwise WriteChoice's
    // result is returned.
    const std::optional<E> choice = ChoiceAtPosition<E>(position);
    return choice && WriteChoice(key, *choice);
}

}  // namespace

SetingDialog::SetingDialog(ShowPromptFunction showPrompt) : showPrompt_(std::move(showPrompt)) {}

// The dialog is created with new and the caller does not own it: OnFinalMessage deletes it, so the
// pointer is not used after ShowModal returns.
int SetingDialog::RunModal(WindowImplBase* owner, ShowPromptFunction showPrompt) {
    auto* dialog = new SetingDialog(std::move(showPrompt));
    dialog->Create(owner, QString(), WindowStyle::Dialog);
    dialog->CenterWindow();
    return dialog->ShowModal();
}

QString SetingDialog::GetSkinFile() {
    return QStringLiteral("Seting.xml");
}

QString SetingDialog::GetWindowClassName() const {
    return QStringLiteral("系统设置");
}

// An exception is rethrown under the name "SetingDialog::Init"; FindControls runs first because
// ShowStoredValues uses the pointers and filled lists it leaves.
void SetingDialog::InitWindow() {
    RethrowAs("SetingDialog::Init", [this] {
        FindControls();
        ShowStoredValues();
    });
}

// The base handler runs before the delete because it still uses this object; nothing may touch the
// dialog after the delete.
void SetingDialog::OnFinalMessage() {
    RethrowAs("SetingDialog::OnFinalMessage", [this] { WindowImplBase::OnFinalMessage(); });
    delete this;
}

// Tab buttons, choose-dir and open-dir are looked up without keeping the result, because Notify
// and OnSelectChanged match them by name.
void SetingDialog::FindControls() {
    settings_ = m_pm.FindControl<CTabLayoutUI>("settings");
    for (const TabButton& tab : kTabButtons) {
        m_pm.FindControl<COptionUI>(tab.control);
    }
    audioChannel_ = m_pm.FindControl<CComboUI>("audio-channel");
    audioSampleRate_ = m_pm.FindControl<CComboUI>("audio-sample-rate");
    audioBitrate_ = m_pm.FindControl<CComboUI>("audio-bitrate");
    outputDir_ = m_pm.FindControl<CEditUI>("output-dir");
    m_pm.FindControl<CButtonUI>("choose-dir");
    m_pm.FindControl<CButtonUI>("open-dir");
    closeExit_ = m_pm.FindControl<COptionUI>("window-close-exit");
    closeTray_ = m_pm.FindControl<COptionUI>("window-close-tray");
    videoCodec_ = m_pm.FindControl<CComboUI>("video-codec");
    videoSpeed_ = m_pm.FindControl<CComboUI>("video-speed");
    // Filling here keeps the list rows in table order, which is the order SaveChoiceAt reads
    // positions in.
    FillChoiceCombo<VideoCodec>(videoCodec_);
    FillChoiceCombo<VideoSpeed>(videoSpeed_);
}

void SetingDialog::ShowStoredValues() {
    // Showing the stored state is no user's choice: nothing is notified, nothing written back.
    for (const AudioList& list : kAudioLists) {
        if (auto* combo = m_pm.FindControl<CComboUI>(list.control)) {
            // The stored index picks the row. The false argument keeps SelectItem from notifying,
            // so OnItemSelect does not write the keys back.
            combo->SelectItem(ReadInt(list.indexKey), false);
        }
    }
    SelectStoredChoice<VideoCodec>(videoCodec_, ReadInt(kVideoCodec));
    SelectStoredChoice<VideoSpeed>(videoSpeed_, ReadInt(kVideoSpeed));
    // Any nonzero value selects the tray option and zero selects the exit option, the same
    // encoding OnSelectChanged writes.
    COptionUI* closeOption = ReadInt(kWindowClose) != 0 ? closeTray_ : closeExit_;
    if (closeOption) {
        closeOption->Selected(true, false);
    }
    if (outputDir_) {
        outputDir_->SetText(QString::fromStdString(GetOutputDir()));
    }
    for (const ResultBox& box : kResultBoxes) {
        if (auto* check = m_pm.FindControl<CCheckBoxUI>(box.control)) {
            // A nonzero key ticks the box; false again suppresses the notification, so nothing is
            // written back.
            check->SetCheck(ReadInt(box.key) != 0, false);
        }
    }
}

void SetingDialog::Notify(TNotifyUI& msg) {
    // A message without a sender gets an empty name, which matches none of the handlers below.
    const QString name = msg.pSender ? msg.pSender->GetName() : QString();
    if (msg.sType == kNotifySelectChanged) {
        OnSelectChanged(msg.pSender);
    } else if (msg.sType == kNotifyItemSelect) {
        OnItemSelect(name, static_cast<int>(msg.wParam));
    } else if (msg.sType == kNotifyClick) {
        // Only a refused folder returns early and skips the base Notify; a cancelled picker or a
        // folder that was stored carries on like any other click.
        if (name == "choose-dir" && !ChooseOutputDir()) {
            return;
        }
        if (name == "open-dir") {
            OpenOutputDir();
        } else if (name == "closebtn") {
            Close(0);
        }
    }
    WindowImplBase::Notify(msg);
}

void SetingDialog::OnSelectChanged(CControlUI* sender) {
    // Any sender that is not a COptionUI is ignored.
    auto* option = dynamic_cast<COptionUI*>(sender);
    if (!option) {
        return;
    }
    for (const ResultBox& box : kResultBoxes) {
        if (option->GetName() == box.control) {
            WriteInt(box.key, option->IsSelected() ? 1 : 0);
            return;
        }
    }
    // For tab and close options only the option that became selected matters; the deselection of
    // the other option in its group changes nothing.
    if (!option->IsSelected()) {
        return;
    }
    const QString name = option->GetName();
    for (const TabButton& tab : kTabButtons) {
        // Without a tab layout the name matches nothing further, and the change does nothing.
        if (name == tab.control && settings_) {
            settings_->SelectItem(tab.page);
            return;
        }
    }
    if (name == "window-close-exit") {
        WriteInt(kWindowClose, 0);
    } else if (name == "window-close-tray") {
        WriteInt(kWindowClose, 1);
    }
}

void SetingDialog::OnItemSelect(const QString& name, int position) {
    if (name == "video-codec") {
        SaveChoiceAt(kVideoCodec, position);
        return;
    }
    if (name == "video-speed") {
        SaveChoiceAt(kVideoSpeed, position);
        return;
    }
    for (const AudioList& list : kAudioLists) {
        if (name != list.control) {
            continue;
        }
        // Both keys are written only for a position inside the table, so index and value stay
        // paired; -1 or a position past the last entry writes neither.
        if (const std::optional<int> value = ChoiceAt(list.choices(), position)) {
            WriteInt(list.indexKey, position);
            WriteInt(list.valueKey, *value);
        }
        return;
    }
}

bool SetingDialog::ChooseOutputDir() {
    // A missing or empty result means the picker was cancelled. The method returns true so Notify
    // goes on as for any click, and the stored folder stays.
    const std::optional<std::string> folder = FileDialogs().PickFolder(
        GetWidget(), QCoreApplication::translate("SetingDialog", kChooseOutputDirTitle));
    if (!folder || folder->empty()) {
        return true;
    }
    // The folder must accept a new file before it is stored; when it does not, the prompt is shown
    // if one was handed in, and false is returned.
    if (!ProbeFolderWritable(*folder)) {
        if (showPrompt_) {
            showPrompt_(*this, QCoreApplication::translate("SetingDialog", kNoWritePermissionText));
        }
        return false;
    }
    // A path the file cannot hold as it is (too long for a value, a line break, blanks at the ends)
    // would come back as another folder; keep the old one instead.
    const std::string previous = ReadString(kOutputDir);
    const bool written = WriteString(kOutputDir, *folder);
    if (!written || ReadString(kOutputDir) != *folder) {
        if (written) {
            WriteString(kOutputDir, previous);
        }
        if (showPrompt_) {
            showPrompt_(*this, QCoreApplication::translate("SetingDialog", kUnusableFolderText));
        }
        return false;
    }
    // The edit shows the new folder only after it was stored and read back unchanged.
    if (outputDir_) {
        outputDir_->SetText(QString::fromStdString(*folder));
    }
    return true;
}

void SetingDialog::OpenOutputDir() {
    if (outputDir_) {
        // Opens the folder as the edit shows it; ShowStoredValues and ChooseOutputDir keep that
        // text equal to the stored folder.
        FolderOpen().OpenFolder(outputDir_->GetText().toStdString());
    }
}
