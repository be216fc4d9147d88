/*
 * Serves the main window's side of the parameter dialog: it seeds the dialog from the task's
 * stored record or the default, and stores a saved record into the video queue.
 */
#include "settings/dialogs/ParamRecords.h"

#include "engine/VideoQueue.h"
#include "settings/TextUtils.h"
#include "settings/dialogs/ParamDialog.h"

ParamRecord ParamDialogSeed(const VideoQueue& queue, int32_t taskId) {
    return queue.FindParamRecord(taskId).value_or(DefaultParamRecord(taskId));
}

int32_t StoreSavedParamRecord(VideoQueue& queue, const ParamRecord& record) {
    const size_t count = queue.SetParamRecord(record);
    PrintLog("paramList.size: %d\n", static_cast<int>(count));
    return record.taskId;
}
