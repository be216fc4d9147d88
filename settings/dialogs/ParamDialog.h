#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <QString>

#include "engine/JobRecords.h"
#include "settings/dialogs/ParamMessages.h"
#include "ui/WindowImplBase.h"

class CComboUI;
class COptionUI;

// The record a file without parameters of its own starts from: every field 0 except the sample-rate
// position 4 (44100 Hz) and the bitrate position 1 (128000 bit/s).
ParamRecord DefaultParamRecord(int32_t taskId);

// Parameters of one video file: level, container, encoder and its speed, frame size and audio. FLV
// always takes H.264: with FLV chosen the encoder list shows H.264 and is disabled, and the encoder
// chosen before comes back with another container. "save" posts the record to the
// receiver (ParamSaved) and closes; "cancel" shows the defaults again and posts ParamCancelled,
// staying open; closing without "save" posts nothing.
class ParamDialog : public WindowImplBase {
  public:
    // Starts from seed, whose task id is replaced by taskId.
    ParamDialog(ParamEventReceiver& receiver, int32_t taskId, const ParamRecord& seed);

    // Creates the dialog over owner, centres it and runs it modally; the dialog frees itself.
    static int RunModal(WindowImplBase* owner, ParamEventReceiver& receiver, int32_t taskId,
                        const ParamRecord& seed);

    QString GetSkinFile() override;
    QString GetWindowClassName() const override;
    void InitWindow() override;
    void Notify(TNotifyUI& msg) override;
    intptr_t HandleCustomMessage(uint32_t message, uintptr_t wParam, intptr_t lParam, bool& handled) override;
    void OnFinalMessage() override;

  private:
    void FindControls();
    void ShowRecord();
    void OnSelectChanged(CControlUI* sender);
    void Save();
    void Cancel();
    // The working record with every field taken from the controls as they are now.
    void ReadControls();
    // Shows the encoder list for the container: codec, or H.264 and disabled for FLV.
    void ShowCodecFor(int32_t container, int32_t codec);
    // Takes the encoder the enabled list shows into the working record.
    void KeepShownCodec();

    ParamEventReceiver& receiver_;
    ParamRecord record_;
    // An option of a group and the number of the choice it stands for.
    struct ChoiceOption {
        COptionUI* control = nullptr;
        int32_t value = 0;
    };
    template <class E>
    std::vector<ChoiceOption> FindChoiceOptions(const char* prefix, std::span<const E> offered);

    std::vector<ChoiceOption> compressOptions_;  // general, deep, limit
    std::vector<ChoiceOption> videoOptions_;     // mp4, flv
    CComboUI* videoCodec_ = nullptr;
    CComboUI* videoSpeed_ = nullptr;
    CComboUI* videoRatio_ = nullptr;
    CComboUI* audioChannel_ = nullptr;
    CComboUI* audioSampleRate_ = nullptr;
    CComboUI* audioBitrate_ = nullptr;
    bool saved_ = false;
};
