#pragma once

#include <cstdint>

#include "engine/JobRecords.h"

class VideoQueue;

// The main window's side of the parameter dialog, on the video queue's parameter records.

// What the dialog for taskId starts from: the file's own record, else DefaultParamRecord.
ParamRecord ParamDialogSeed(const VideoQueue& queue, int32_t taskId);

// Handles ParamSaved: makes the saved record the record of its task (replacing an older one) and logs
// the record count. Returns the task id.
int32_t StoreSavedParamRecord(VideoQueue& queue, const ParamRecord& record);
