#pragma once

#include <functional>

#include <QCoreApplication>
#include <QString>

#include "ui/WindowImplBase.h"

class CComboUI;
class CEditUI;
class COptionUI;
class CTabLayoutUI;

// Shows a notice with one button modally over owner; the main window hands in its prompt box.
using ShowPromptFunction = std::function<void(WindowImplBase& owner, const QString& text)>;

// The program-wide settings: output folder, what the main window's close button does, and the video
// encoder, its speed and the audio channels, sample rate and bitrate of video jobs without parameters
// of their own. Every change is
// written to configure.ini at once; there is nothing to apply or undo, and the dialog tells nobody:
// jobs and the main window read the file when they need a value.
class SetingDialog : public WindowImplBase {
  public:
    explicit SetingDialog(ShowPromptFunction showPrompt);

    // Creates the dialog over owner, centres it and runs it modally; the dialog frees itself.
    static int RunModal(WindowImplBase* owner, ShowPromptFunction showPrompt);

    QString GetSkinFile() override;
    QString GetWindowClassName() const override;
    void InitWindow() override;
    void Notify(TNotifyUI& msg) override;
    void OnFinalMessage() override;

  private:
    void FindControls();
    void ShowStoredValues();
    void OnSelectChanged(CControlUI* sender);
    void OnItemSelect(const QString& name, int position);
    // Lets the user pick a new output folder; false when the folder proved not writable.
    bool ChooseOutputDir();
    void OpenOutputDir();

    ShowPromptFunction showPrompt_;
    CTabLayoutUI* settings_ = nullptr;
    CComboUI* audioChannel_ = nullptr;
    CComboUI* audioSampleRate_ = nullptr;
    CComboUI* audioBitrate_ = nullptr;
    CEditUI* outputDir_ = nullptr;
    COptionUI* closeExit_ = nullptr;
    COptionUI* closeTray_ = nullptr;
    CComboUI* videoCodec_ = nullptr;
    CComboUI* videoSpeed_ = nullptr;
};

// Texts the dialog shows.
inline constexpr const char* kChooseOutputDirTitle =
    QT_TRANSLATE_NOOP("SetingDialog", "选择视频目制存放目录");
inline constexpr const char* kNoWritePermissionText =
    QT_TRANSLATE_NOOP("SetingDialog", "该目录没有写入权限!");
inline constexpr const char* kUnusableFolderText =
    QT_TRANSLATE_NOOP("SetingDialog", "该目录路径无法保存,请选择其他目录!");
