#include "app/VideoJobDisplay.h"

#include "app/ListRows.h"
#include "engine/VideoResultText.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/List.h"
#include "ui/Slider.h"

namespace {

QString Utf8(const char* text) {
    return QString::fromUtf8(text);
}

QString PercentText(int percent) {
    return QString::fromStdString(ProgressLabelText(percent));
}

template <class T>
T* Part(const CListUI& list, int32_t taskId, const char* name) {
    return FindRowControl<T>(list, taskId, QString::fromLatin1(name));
}

void SetVisible(const CListUI& list, int32_t taskId, const char* name, bool visible) {
    if (auto* control = Part<CControlUI>(list, taskId, name)) {
        control->SetVisible(visible);
    }
}

void SetText(const CListUI& list, int32_t taskId, const char* name, const QString& text) {
    if (auto* control = Part<CControlUI>(list, taskId, name)) {
        control->SetText(text);
    }
}

// The controls that carry a finished row's warning as their tool tip.
constexpr const char* kWarningCarriers[] = {"compressBtn", "s1Label", "y1Label"};

}  // namespace

void ShowVideoIdle(const CListUI& list, int32_t taskId) {
    SetVisible(list, taskId, "progress-container", false);
    SetVisible(list, taskId, "errorLabel", false);
    if (auto* slider = Part<CProgressUI>(list, taskId, "progress-slider")) {
        slider->SetValue(0);
    }
    SetText(list, taskId, "progress-label", QString());
    SetText(list, taskId, "s1Label", QString());
    SetText(list, taskId, "y1Label", QString());
    ShowVideoWarning(list, taskId, {});
    if (auto* button = Part<CButtonUI>(list, taskId, "compressBtn")) {
        button->SetText(Utf8("压 缩"));
        button->SetEnabled(true);
    }
}

void ShowVideoWaiting(const CListUI& list, int32_t taskId) {
    SetVisible(list, taskId, "progress-container", true);
    SetVisible(list, taskId, "progress-slider", false);
    SetVisible(list, taskId, "progress-label", true);
    SetVisible(list, taskId, "errorLabel", false);
    SetText(list, taskId, "progress-label", Utf8("等待中"));
    if (auto* button = Part<CButtonUI>(list, taskId, "compressBtn")) {
        button->SetEnabled(false);
    }
}

void ShowVideoJobTaken(const CListUI& list, int32_t taskId) {
    SetVisible(list, taskId, "progress-container", true);
    SetVisible(list, taskId, "progress-label", true);
    SetVisible(list, taskId, "progress-slider", true);
    SetVisible(list, taskId, "errorLabel", false);
    // A run starts from nothing, also when the row was compressed before.
    if (auto* slider = Part<CProgressUI>(list, taskId, "progress-slider")) {
        slider->SetValue(0);
    }
    SetText(list, taskId, "progress-label", QString());
    SetText(list, taskId, "s1Label", QString());
    SetText(list, taskId, "y1Label", QString());
    ShowVideoWarning(list, taskId, {});
    if (auto* button = Part<CButtonUI>(list, taskId, "compressBtn")) {
        button->SetEnabled(false);
        button->SetText(Utf8("压缩中"));
    }
}

void ShowVideoProgress(const CListUI& list, const ProgressRecord& progress) {
    // Without a known length there is no honest percentage; the row keeps what it shows.
    const auto percent = ProgressPercent(progress);
    if (!percent) {
        return;
    }
    if (auto* slider = Part<CProgressUI>(list, progress.taskId, "progress-slider")) {
        slider->SetValue(*percent);
    }
    SetText(list, progress.taskId, "progress-label", PercentText(*percent));
}

void ShowVideoFinished(const CListUI& list, int32_t taskId, const VideoResult& result) {
    if (auto* slider = Part<CProgressUI>(list, taskId, "progress-slider")) {
        slider->SetValue(100);
    }
    SetText(list, taskId, "progress-label", PercentText(100));
    if (auto* button = Part<CButtonUI>(list, taskId, "compressBtn")) {
        button->SetText(Utf8("压缩完成"));
    }
    const VideoResultText text = MakeVideoResultText(result);
    SetText(list, taskId, "s1Label", QString::fromStdString(text.resultSize));
    if (auto* saving = Part<CLabelUI>(list, taskId, "y1Label")) {
        saving->SetText(QString::fromStdString(text.saving));
        saving->SetTextColor(text.savingColor);
    }
}

void ShowVideoKept(const CListUI& list, int32_t taskId) {
    SetText(list, taskId, "progress-label", Utf8("已保留原文件"));
}

void ShowVideoWarning(const CListUI& list, int32_t taskId, const std::string& warning) {
    for (const char* name : kWarningCarriers) {
        if (auto* control = Part<CControlUI>(list, taskId, name)) {
            control->SetToolTip(QString::fromStdString(warning));
        }
    }
}

void ShowVideoFailed(const CListUI& list, int32_t taskId, const std::string& reason) {
    SetVisible(list, taskId, "progress-container", false);
    SetVisible(list, taskId, "progress-label", false);
    if (auto* mark = Part<CControlUI>(list, taskId, "errorLabel")) {
        mark->SetVisible(true);
        mark->SetToolTip(QString::fromStdString(reason));
    }
    if (auto* button = Part<CButtonUI>(list, taskId, "compressBtn")) {
        button->SetText(Utf8("压 缩"));
        button->SetEnabled(true);
    }
}
