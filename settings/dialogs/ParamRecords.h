#pragma once

#include <cstdint>

#include "engine/JobRecords.h"

class VideoQueue;

// The main window's side of the parameter dialog, on the video queue's parameter records.

// What the dialog for taskId starts from: the file's own record, else DefaultParamRecord.
ParamRecord ParamDialogSeed(const VideoQueue& queue, int32_t taskId);

// Handles kParamSavedMessage: takes over the posted record (wParam), makes it the record of its task
// (replacing an older one), logs the record count and frees the posted record. Returns the task id.
int32_t TakeSavedParamRecord(VideoQueue& queue, uintptr_t wParam);
