#include "settings/dialogs/ParamDialog.h"

#include <optional>
#include <string>

#include "settings/TextUtils.h"
#include "settings/dialogs/ChoiceTables.h"
#include "ui/Button.h"
#include "ui/Combo.h"
#include "ui/Option.h"
#include "ui/RethrowAs.h"

namespace {

constexpr int kDefaultSampleRatePosition = 4;
constexpr int kDefaultBitratePosition = 1;

const char* const kCompressOptionNames[] = {"compress-type-general", "compress-type-deep",
                                            "compress-type-limit"};
const char* const kVideoOptionNames[] = {"radio_mp4", "radio_flv"};

void SelectQuietly(CComboUI* combo, int position) {
    if (combo) {
        combo->SelectItem(position, false);
    }
}

int Position(const CComboUI* combo) {
    return combo ? combo->GetCurSel() : -1;
}

// The position of the first selected option of a group, or -1 when none is.
template <size_t N>
int SelectedIndex(COptionUI* const (&options)[N]) {
    for (size_t i = 0; i < N; ++i) {
        if (options[i] && options[i]->IsSelected()) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

template <size_t N>
void SelectIndex(COptionUI* const (&options)[N], int index) {
    if (index >= 0 && static_cast<size_t>(index) < N && options[index]) {
        options[index]->Selected(true, false);
    }
}

}  // namespace

ParamRecord DefaultParamRecord(int32_t taskId) {
    ParamRecord record;
    record.taskId = taskId;
    record.sampleRateIndex = kDefaultSampleRatePosition;
    record.bitrateIndex = kDefaultBitratePosition;
    return record;
}

ParamDialog::ParamDialog(ParamEventReceiver& receiver, int32_t taskId, const ParamRecord& seed)
    : receiver_(receiver), record_(seed) {
    record_.taskId = taskId;
    PrintLog("unique_id: %d\n", taskId);
}

int ParamDialog::RunModal(WindowImplBase* owner, ParamEventReceiver& receiver, int32_t taskId,
                          const ParamRecord& seed) {
    auto* dialog = new ParamDialog(receiver, taskId, seed);
    dialog->Create(owner, QString(), WindowStyle::Dialog);
    dialog->CenterWindow();
    return dialog->ShowModal();
}

QString ParamDialog::GetSkinFile() {
    return QStringLiteral("Param.xml");
}

QString ParamDialog::GetWindowClassName() const {
    return QStringLiteral("参数设置");
}

void ParamDialog::InitWindow() {
    RethrowAs("ParamDialog::Init", [this] {
        FindControls();
        ShowRecord();
    });
}

intptr_t ParamDialog::HandleCustomMessage(uint32_t, uintptr_t, intptr_t, bool& handled) {
    handled = false;
    return 0;
}

void ParamDialog::OnFinalMessage() {
    RethrowAs("ParamDialog::OnFinalMessage", [this] { WindowImplBase::OnFinalMessage(); });
    delete this;
}

void ParamDialog::FindControls() {
    for (size_t i = 0; i < std::size(kCompressOptionNames); ++i) {
        compressOptions_[i] = m_pm.FindControl<COptionUI>(kCompressOptionNames[i]);
    }
    for (size_t i = 0; i < std::size(kVideoOptionNames); ++i) {
        videoOptions_[i] = m_pm.FindControl<COptionUI>(kVideoOptionNames[i]);
    }
    videoRatio_ = m_pm.FindControl<CComboUI>("video-ratio");
    audioChannel_ = m_pm.FindControl<CComboUI>("audio-channel");
    audioSampleRate_ = m_pm.FindControl<CComboUI>("audio-sample-rate");
    audioBitrate_ = m_pm.FindControl<CComboUI>("audio-bitrate");
    m_pm.FindControl<CButtonUI>("save");
    m_pm.FindControl<CButtonUI>("cancel");
}

void ParamDialog::ShowRecord() {
    SelectIndex(compressOptions_, record_.compressType);
    SelectIndex(videoOptions_, record_.videoType);
    SelectQuietly(videoRatio_, record_.ratioIndex);
    SelectQuietly(audioChannel_, record_.channelIndex);
    SelectQuietly(audioSampleRate_, record_.sampleRateIndex);
    SelectQuietly(audioBitrate_, record_.bitrateIndex);
}

void ParamDialog::Notify(TNotifyUI& msg) {
    const QString name = msg.pSender ? msg.pSender->GetName() : QString();
    if (msg.sType == kNotifySelectChanged) {
        OnSelectChanged(msg.pSender);
    } else if (msg.sType == kNotifyClick) {
        if (name == "save") {
            Save();
        } else if (name == "cancel") {
            Cancel();
        } else if (name == "closebtn") {
            Close(0);
        }
    }
    WindowImplBase::Notify(msg);
}

void ParamDialog::OnSelectChanged(CControlUI* sender) {
    auto* option = dynamic_cast<COptionUI*>(sender);
    if (!option || !option->IsSelected()) {
        return;
    }
    for (size_t i = 0; i < std::size(compressOptions_); ++i) {
        if (option == compressOptions_[i]) {
            record_.compressType = static_cast<int32_t>(i);
        }
    }
    for (size_t i = 0; i < std::size(videoOptions_); ++i) {
        if (option == videoOptions_[i]) {
            record_.videoType = static_cast<int32_t>(i);
        }
    }
}

void ParamDialog::ReadControls() {
    if (const int level = SelectedIndex(compressOptions_); level >= 0) {
        record_.compressType = level;
    }
    if (const int container = SelectedIndex(videoOptions_); container >= 0) {
        record_.videoType = container;
    }
    if (const std::optional<FrameSize> size = ChoiceAt(FrameSizeChoices(), Position(videoRatio_))) {
        record_.ratioIndex = Position(videoRatio_);
        record_.width = size->width;
        record_.height = size->height;
    }
    if (const std::optional<int> channel = ChoiceAt(AudioChannelChoices(), Position(audioChannel_))) {
        record_.channelIndex = Position(audioChannel_);
        record_.channel = *channel;
    }
    if (const std::optional<int> rate = ChoiceAt(AudioSampleRateChoices(), Position(audioSampleRate_))) {
        record_.sampleRateIndex = Position(audioSampleRate_);
        record_.sampleRate = *rate;
    }
    if (const std::optional<int> bitrate = ChoiceAt(AudioBitrateChoices(), Position(audioBitrate_))) {
        record_.bitrateIndex = Position(audioBitrate_);
        record_.bitrate = *bitrate;
    }
}

void ParamDialog::Save() {
    if (saved_) {
        return;  // a second click before the close went through
    }
    saved_ = true;
    ReadControls();
    PrintLog("bitrate: %d\n", record_.bitrate);
    PrintLog("bitrateIndex: %d\n", record_.bitrateIndex);
    PrintLog("channel: %d\n", record_.channel);
    PrintLog("channelIndex: %d\n", record_.channelIndex);
    PrintLog("compressType: %d\n", record_.compressType);
    PrintLog("height: %d\n", record_.height);
    PrintLog("sampleRate: %d\n", record_.sampleRate);
    PrintLog("sampleRateIndex: %d\n", record_.sampleRateIndex);
    receiver_.PostEvent(ParamSaved{record_});
    Close(1);
}

void ParamDialog::Cancel() {
    const ParamRecord defaults = DefaultParamRecord(record_.taskId);
    SelectIndex(compressOptions_, defaults.compressType);
    SelectIndex(videoOptions_, defaults.videoType);
    SelectQuietly(videoRatio_, defaults.ratioIndex);
    SelectQuietly(audioChannel_, defaults.channelIndex);
    SelectQuietly(audioSampleRate_, defaults.sampleRateIndex);
    SelectQuietly(audioBitrate_, defaults.bitrateIndex);
    receiver_.PostEvent(ParamCancelled{record_.taskId});
}
