/*
 * Runs the parameter dialog for one file. It copies a seed record, shows it in the skin's option
 * groups and drop-down lists, and keeps the record in step as options change. On save it reads
 * every control back and posts the record to the receiver. FindControls must run before
 * ShowRecord, and every helper skips a control that is missing. Choosing FLV forces the encoder
 * list to H.264 and disables it, while the record keeps the encoder picked earlier so that it
 * comes back with another container.
 */
#include "settings/dialogs/ParamDialog.h"

#include <optional>
#include <string>

#include "settings/SettingChoices.h"
#include "settings/TextUtils.h"
#include "settings/dialogs/ChoiceCombo.h"
#include "settings/dialogs/ChoiceTables.h"
#include "ui/Button.h"
#include "ui/Combo.h"
#include "ui/CoreTexts.h"
#include "ui/Option.h"
#include "ui/RethrowAs.h"

namespace {

// Positions in AudioSampleRateChoices and AudioBitrateChoices: 4 is 44100 Hz and 1 is 128000
// bit/s.
constexpr int kDefaultSampleRatePosition = 4;
constexpr int kDefaultBitratePosition = 1;

constexpr CompressLevel kLevels[] = {CompressLevel::General, CompressLevel::Deep, CompressLevel::Limit};
// The dialog offers two of the containers.
constexpr VideoContainer kContainers[] = {VideoContainer::Mp4, VideoContainer::Flv};

// Passing false selects without a change notification.
void SelectQuietly(CComboUI* combo, int position) {
    if (combo) {
        combo->SelectItem(position, false);
    }
}

// -1 for a missing combo; ChoiceAt and ChoiceAtPosition reject it, so ReadControls then leaves
// that field as it is.
int Position(const CComboUI* combo) {
    return combo ? combo->GetCurSel() : -1;
}

// The choice of the first selected option of a group, or nothing when none is.
template <class Options>
std::optional<int32_t> SelectedValue(const Options& options) {
    for (const auto& option : options) {
        if (option.control && option.control->IsSelected()) {
            return option.value;
        }
    }
    return std::nullopt;
}

// Selects the option of the choice, quietly; a choice the group lacks leaves it as it is.
template <class Options>
void SelectValue(const Options& options, int32_t value) {
    for (const auto& option : options) {
        if (option.control && option.value == value) {
            option.control->Selected(true, false);
        }
    }
}

}  // namespace

// Fields not set here keep ParamRecord's own defaults.
ParamRecord DefaultParamRecord(int32_t taskId) {
    ParamRecord record;
    record.taskId = taskId;
    record.sampleRateIndex = kDefaultSampleRatePosition;
    record.bitrateIndex = kDefaultBitratePosition;
    return record;
}

ParamDialog::ParamDialog(ParamEventReceiver& receiver, int32_t taskId, const ParamRecord& seed)
    : receiver_(receiver), record_(seed) {
    // taskId takes the place of the seed's id; Save and Cancel post events with it.
    record_.taskId = taskId;
    PrintLog("unique_id: %d\n", taskId);
}

int ParamDialog::RunModal(WindowImplBase* owner, ParamEventReceiver& receiver, int32_t taskId,
                          const ParamRecord& seed) {
    // Allocated on the heap because OnFinalMessage deletes the dialog; the pointer must not be
    // used after ShowModal returns.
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
    // ShowRecord works on the pointers and option vectors that FindControls fills, so the lookup
    // has to come first.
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
    // The last use of this: the base class's final handling runs first, then the dialog frees
    // itself as RunModal expects.
    delete this;
}

// The options of the offered choices, named prefix + the choice's word and showing its text.
template <class E>
std::vector<ParamDialog::ChoiceOption> ParamDialog::FindChoiceOptions(const char* prefix,
                                                                      std::span<const E> offered) {
    std::vector<ChoiceOption> options;
    for (const E choice : offered) {
        const ChoiceName<E>& name = NameOf(choice);
        // Example: the prefix "compress-type-" and the word "deep" look up "compress-type-deep".
        auto* control = m_pm.FindControl<COptionUI>(QString::fromUtf8(prefix) + QString::fromUtf8(name.word));
        if (control) {
            control->SetText(CoreText(name.text));
        }
        // The entry is kept even when the control is missing; the group helpers skip its null
        // control.
        options.push_back({control, IniValueOf(choice)});
    }
    return options;
}

void ParamDialog::FindControls() {
    compressOptions_ = FindChoiceOptions("compress-type-", std::span<const CompressLevel>(kLevels));
    videoOptions_ = FindChoiceOptions("radio_", std::span<const VideoContainer>(kContainers));
    videoCodec_ = m_pm.FindControl<CComboUI>("video-codec");
    videoSpeed_ = m_pm.FindControl<CComboUI>("video-speed");
    // Filled in table order before ShowRecord selects in them, so a list position matches
    // ChoiceAtPosition.
    FillChoiceCombo<VideoCodec>(videoCodec_);
    FillChoiceCombo<VideoSpeed>(videoSpeed_);
    videoRatio_ = m_pm.FindControl<CComboUI>("video-ratio");
    audioChannel_ = m_pm.FindControl<CComboUI>("audio-channel");
    audioSampleRate_ = m_pm.FindControl<CComboUI>("audio-sample-rate");
    audioBitrate_ = m_pm.FindControl<CComboUI>("audio-bitrate");
    m_pm.FindControl<CButtonUI>("save");
    m_pm.FindControl<CButtonUI>("cancel");
}

// Containers are selected before the encoder list because the encoder display depends on the
// container.
void ParamDialog::ShowRecord() {
    SelectValue(compressOptions_, record_.compressType);
    SelectValue(videoOptions_, record_.videoType);
    ShowCodecFor(record_.videoType, record_.codec);
    SelectStoredChoice<VideoSpeed>(videoSpeed_, record_.speed);
    // The ratio and audio lists are selected by stored position, not by value.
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
    // Every message still reaches the base class after the dialog's own handling.
    WindowImplBase::Notify(msg);
}

void ParamDialog::OnSelectChanged(CControlUI* sender) {
    auto* option = dynamic_cast<COptionUI*>(sender);
    // Only an option that becomes selected matters; an option losing its selection is ignored.
    if (!option || !option->IsSelected()) {
        return;
    }
    for (const ChoiceOption& level : compressOptions_) {
        if (option == level.control) {
            record_.compressType = level.value;
        }
    }
    for (const ChoiceOption& container : videoOptions_) {
        if (option == container.control) {
            // Saves the shown encoder while the list still reflects the old container. Example:
            // H.265 with MP4, then FLV: codec 1 is kept and the list shows H.264, disabled; back
            // to MP4, the disabled list is skipped and H.265 shows again.
            KeepShownCodec();
            record_.videoType = container.value;
            ShowCodecFor(record_.videoType, record_.codec);
        }
    }
}

void ParamDialog::ShowCodecFor(int32_t container, int32_t codec) {
    if (!videoCodec_) {
        return;
    }
    const bool flv = container == IniValueOf(VideoContainer::Flv);
    // Only the display is forced for FLV; the record's codec is left unchanged.
    SelectStoredChoice<VideoCodec>(videoCodec_, flv ? IniValueOf(VideoCodec::H264) : codec);
    videoCodec_->SetEnabled(!flv);
}

void ParamDialog::KeepShownCodec() {
    // A disabled list shows the forced H.264 for FLV, so reading it would lose the encoder chosen
    // before.
    if (!videoCodec_ || !videoCodec_->IsEnabled()) {
        return;
    }
    if (const std::optional<VideoCodec> codec = ChoiceAtPosition<VideoCodec>(Position(videoCodec_))) {
        record_.codec = IniValueOf(*codec);
    }
}

void ParamDialog::ReadControls() {
    // Each field changes only when its control gives a valid selection; otherwise the record keeps
    // its earlier value.
    if (const auto level = SelectedValue(compressOptions_)) {
        record_.compressType = *level;
    }
    if (const auto container = SelectedValue(videoOptions_)) {
        record_.videoType = *container;
    }
    KeepShownCodec();
    if (const std::optional<VideoSpeed> speed = ChoiceAtPosition<VideoSpeed>(Position(videoSpeed_))) {
        record_.speed = IniValueOf(*speed);
    }
    // The position and the frame size it names are stored together; 0 x 0 keeps the source size.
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
    // Posted before Close, while the dialog still exists.
    receiver_.PostEvent(ParamSaved{record_});
    Close(1);
}

void ParamDialog::Cancel() {
    // Only the controls are reset; record_ keeps its values until the next Save reads the controls
    // back.
    const ParamRecord defaults = DefaultParamRecord(record_.taskId);
    SelectValue(compressOptions_, defaults.compressType);
    SelectValue(videoOptions_, defaults.videoType);
    ShowCodecFor(defaults.videoType, defaults.codec);
    SelectStoredChoice<VideoSpeed>(videoSpeed_, defaults.speed);
    SelectQuietly(videoRatio_, defaults.ratioIndex);
    SelectQuietly(audioChannel_, defaults.channelIndex);
    SelectQuietly(audioSampleRate_, defaults.sampleRateIndex);
    SelectQuietly(audioBitrate_, defaults.bitrateIndex);
    receiver_.PostEvent(ParamCancelled{record_.taskId});
}
