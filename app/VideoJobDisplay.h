#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/VideoMessages.h"
#include "engine/VideoResult.h"

class CListUI;

// How the video rows show their job, message by message. Each changes the row of the task id in the
// list's data (shown at once when the row is in view) and does nothing when the row is gone.

// The row as it was added: no progress, result or failure mark, "compressBtn" enabled with "压 缩".
void ShowVideoIdle(CListUI& list, int32_t taskId);
// The job waits in the queue: "progress-label" says "等待中", "compressBtn" is disabled.
void ShowVideoWaiting(CListUI& list, int32_t taskId);
// The worker took the job: progress shown from 0, failure mark hidden, "compressBtn" disabled with
// "压缩中".
void ShowVideoJobTaken(CListUI& list, int32_t taskId);
// "progress-slider" and "progress-label" ("%d%%") follow the run; nothing while its length is unknown.
void ShowVideoProgress(CListUI& list, const ProgressRecord& progress);
// The job finished with this result: 100 %, "压缩完成", result size and saving.
void ShowVideoFinished(CListUI& list, int32_t taskId, const VideoResult& result);
// A finished job's warning (a much shorter result) as the tool tip of its button and result labels;
// empty removes it.
void ShowVideoWarning(CListUI& list, int32_t taskId, const std::string& warning);
// The result was larger than the source, which was kept in its place: "progress-label" says so.
void ShowVideoKept(CListUI& list, int32_t taskId);
// The job failed (or finished without a result file): progress hidden, "errorLabel" shown with the
// reason as its tool tip, "compressBtn" enabled again with "压 缩".
void ShowVideoFailed(CListUI& list, int32_t taskId, const std::string& reason);
