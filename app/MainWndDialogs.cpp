// The main window's side of the settings dialog and the per-file parameter dialog.

#include "app/MainWnd.h"

#include <QApplication>

#include "app/PromptBoxDialog.h"
#include "platform/Overloaded.h"
#include "settings/dialogs/ParamDialog.h"
#include "settings/dialogs/ParamRecords.h"
#include "settings/dialogs/SetingDialog.h"
#include "ui/Container.h"
#include "ui/List.h"
#include "ui/PaintManager.h"

namespace {

// The tray menu still works while a dialog runs modally; a second request then brings the running
// dialog forward instead of stacking another dialog on it.
bool ModalDialogRunning() {
    return QApplication::activeModalWidget() != nullptr;
}

}  // namespace

void CMainWnd::RunSetingDialog() {
    if (ModalDialogRunning()) {
        BringToFront();
        return;
    }
    SetingDialog::RunModal(this, [](WindowImplBase& owner, const QString& text) {
        PromptBoxDialog::ShowModalPrompt(&owner, text);
    });
}

void CMainWnd::RunParamDialog(int32_t taskId) {
    if (ModalDialogRunning()) {
        BringToFront();
        return;
    }
    ParamDialog::RunModal(this, jobMailbox_, taskId, ParamDialogSeed(videoQueue_, taskId));
}

void CMainWnd::HandleParamEvent(const ParamEvent& event) {
    std::visit(Overloaded{
                   [this](const ParamSaved& saved) { OnParamSaved(saved.record); },
                   [this](const ParamCancelled& cancelled) { OnParamCancelled(cancelled.taskId); },
               },
               event);
}

void CMainWnd::OnParamSaved(const ParamRecord& record) {
    const int32_t taskId = StoreSavedParamRecord(videoQueue_, record);
    ShowParamFlag(taskId, true);
}

void CMainWnd::OnParamCancelled(int32_t taskId) {
    ShowParamFlag(taskId, false);
    videoQueue_.RemoveParamRecord(taskId);
}

void CMainWnd::ShowParamFlag(int32_t taskId, bool visible) {
    // The row may be gone already (deleted while the dialog was open); then there is nothing to show.
    videoList_->SetRowVisible(taskId, QStringLiteral("paramFlag"), visible);
}
