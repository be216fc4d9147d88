// The main window's side of the settings dialog and the per-file parameter dialog.

#include "app/MainWnd.h"
#include "app/PromptBoxDialog.h"
#include "settings/dialogs/ParamDialog.h"
#include "settings/dialogs/ParamRecords.h"
#include "settings/dialogs/SetingDialog.h"
#include "ui/Container.h"
#include "ui/List.h"
#include "ui/PaintManager.h"

void CMainWnd::RunSetingDialog() {
    SetingDialog::RunModal(this, [](WindowImplBase& owner, const QString& text) {
        PromptBoxDialog::ShowModalPrompt(&owner, text);
    });
}

void CMainWnd::RunParamDialog(int32_t taskId) {
    ParamDialog::RunModal(this, *this, taskId, ParamDialogSeed(videoQueue_, taskId));
}

void CMainWnd::OnParamSaved(uintptr_t record) {
    const int32_t taskId = TakeSavedParamRecord(videoQueue_, record);
    ShowParamFlag(taskId, true);
}

void CMainWnd::OnParamCancelled(int32_t taskId) {
    ShowParamFlag(taskId, false);
    videoQueue_.RemoveParamRecord(taskId);
}

void CMainWnd::ShowParamFlag(int32_t taskId, bool visible) {
    // The row may be gone already (deleted while the dialog was open); then there is nothing to show.
    CControlUI* row =
        CPaintManagerUI::FindSubControlByName(videoList_, QStringLiteral("item-%1").arg(taskId));
    if (CControlUI* flag = CPaintManagerUI::FindSubControlByName(row, QStringLiteral("paramFlag"))) {
        flag->SetVisible(visible);
    }
}
