/*
 * Maps each stage of a video job onto the named controls of its list row, through CListUI's
 * per-row setters keyed by task id and control name. Stages touch overlapping controls, so
 * whichever ran last decides what each shows; ClearRunTexts, shared by Idle and JobTaken, wipes
 * the progress, result texts and warning left by an earlier run.
 */
#include "app/VideoJobDisplay.h"

#include <QCoreApplication>

#include "engine/VideoResultText.h"
#include "ui/List.h"

namespace {

// ProgressLabelText formats the label's percentage; Finished uses it with 100 so the label matches
// a completed run.
QString PercentText(int percent) {
    return QString::fromStdString(ProgressLabelText(percent));
}

QString Name(const char* name) {
    return QString::fromLatin1(name);
}

void SetVisible(CListUI& list, int32_t taskId, const char* name, bool visible) {
    list.SetRowVisible(taskId, Name(name), visible);
}

void SetText(CListUI& list, int32_t taskId, const char* name, const QString& text) {
    list.SetRowText(taskId, Name(name), text);
}

// The controls that carry a finished row's warning as their tool tip.
constexpr const char* kWarningCarriers[] = {"compressBtn", "s1Label", "y1Label"};

// Empties what a run shows: the progress, the result texts and the warning.
void ClearRunTexts(CListUI& list, int32_t taskId) {
    // The slider is reset to 0 even while hidden, so a later run starts from an empty bar.
    list.SetRowValue(taskId, Name("progress-slider"), 0);
    SetText(list, taskId, "progress-label", QString());
    SetText(list, taskId, "s1Label", QString());
    SetText(list, taskId, "y1Label", QString());
    // An empty warning removes the tool tip from all three warning carriers.
    ShowVideoWarning(list, taskId, {});
}

}  // namespace

void ShowVideoIdle(CListUI& list, int32_t taskId) {
    SetVisible(list, taskId, "progress-container", false);
    SetVisible(list, taskId, "errorLabel", false);
    ClearRunTexts(list, taskId);
    // The spaced text is the idle label; Failed restores the same text and enables the button, so
    // the row can be compressed again.
    SetText(list, taskId, "compressBtn", QCoreApplication::translate("VideoRow", "压 缩"));
    list.SetRowEnabled(taskId, Name("compressBtn"), true);
}

void ShowVideoWaiting(CListUI& list, int32_t taskId) {
    SetVisible(list, taskId, "progress-container", true);
    SetVisible(list, taskId, "progress-slider", false);
    SetVisible(list, taskId, "progress-label", true);
    SetVisible(list, taskId, "errorLabel", false);
    SetText(list, taskId, "progress-label", QCoreApplication::translate("VideoRow", "等待中"));
    list.SetRowEnabled(taskId, Name("compressBtn"), false);
}

void ShowVideoJobTaken(CListUI& list, int32_t taskId) {
    SetVisible(list, taskId, "progress-container", true);
    SetVisible(list, taskId, "progress-label", true);
    SetVisible(list, taskId, "progress-slider", true);
    SetVisible(list, taskId, "errorLabel", false);
    // A run starts from nothing, also when the row was compressed before.
    ClearRunTexts(list, taskId);
    list.SetRowEnabled(taskId, Name("compressBtn"), false);
    SetText(list, taskId, "compressBtn", QCoreApplication::translate("VideoRow", "压缩中"));
}

void ShowVideoProgress(CListUI& list, const ProgressRecord& progress) {
    // Without a known length there is no honest percentage; the row keeps what it shows.
    const auto percent = ProgressPercent(progress);
    if (!percent) {
        return;
    }
    // Slider and label always move together, e.g. 42 gives slider value 42 and the label text from
    // ProgressLabelText(42).
    list.SetRowValue(progress.taskId, Name("progress-slider"), *percent);
    SetText(list, progress.taskId, "progress-label", PercentText(*percent));
}

void ShowVideoFinished(CListUI& list, int32_t taskId, const VideoResult& result) {
    // Forced to 100 even when the last progress message was lower or none came because the length
    // was unknown.
    list.SetRowValue(taskId, Name("progress-slider"), 100);
    SetText(list, taskId, "progress-label", PercentText(100));
    SetText(list, taskId, "compressBtn", QCoreApplication::translate("VideoRow", "压缩完成"));
    const VideoResultText text = MakeVideoResultText(result);
    SetText(list, taskId, "s1Label", QString::fromStdString(text.resultSize));
    SetText(list, taskId, "y1Label", QString::fromStdString(text.saving));
    // The colour comes with the result text and is set on the saving label alone.
    list.SetRowTextColor(taskId, Name("y1Label"), text.savingColor);
}

void ShowVideoKept(CListUI& list, int32_t taskId) {
    SetText(list, taskId, "progress-label", QCoreApplication::translate("VideoRow", "已保留原文件"));
}

void ShowVideoWarning(CListUI& list, int32_t taskId, const std::string& warning) {
    for (const char* name : kWarningCarriers) {
        list.SetRowToolTip(taskId, Name(name), QString::fromStdString(warning));
    }
}

void ShowVideoFailed(CListUI& list, int32_t taskId, const std::string& reason) {
    SetVisible(list, taskId, "progress-container", false);
    SetVisible(list, taskId, "progress-label", false);
    SetVisible(list, taskId, "errorLabel", true);
    // The reason lives only in the tool tip; result texts and any earlier warning are left as they
    // were.
    list.SetRowToolTip(taskId, Name("errorLabel"), QString::fromStdString(reason));
    SetText(list, taskId, "compressBtn", QCoreApplication::translate("VideoRow", "压 缩"));
    list.SetRowEnabled(taskId, Name("compressBtn"), true);
}
