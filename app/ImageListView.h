#pragma once

#include <cstdint>
#include <vector>

#include "engine/ImageMessages.h"
#include "engine/JobRecords.h"
#include "ui/Notify.h"

class CListUI;
class CMainWnd;
class ImageQueue;
struct ImageRowResult;

// The image list of the main window: adding files, the rows' buttons and menu, the custom-size check
// before any image is queued, queueing, deleting, and the display of each job as the image dispatcher
// and workers report it. Runs on the UI thread.
class ImageListView {
  public:
    explicit ImageListView(CMainWnd& window);

    // A "click" of one of the list's controls; false when the sender is none of them.
    bool OnClick(TNotifyUI& msg);
    // One of the row menu's messages (1228 to 1230); false when the message is not one of them.
    bool HandleMessage(uint32_t message, uintptr_t wParam, intptr_t lParam);
    // The dispatcher's event (1127) and the workers' (1126); a result ends the job in the queue, so the
    // dispatcher may start the next one.
    void OnJobTaken(const ImageJobTaken& event);
    void OnJobResult(const ImageJobResult& record);

    // Gives each file the next task id, keeps its entry and appends its row, in order.
    void AddFiles(const std::vector<FileEntry>& files);
    void AddByDialog();
    void AddFolder();
    // "imageCheckBoxAll" was clicked while it showed wasTicked.
    void SelectAll(bool wasTicked);
    // With custom size on, both size texts must be digits; otherwise a prompt says which is wrong and
    // false comes back.
    bool CheckCustomSize();
    void QueueOne(int32_t taskId);
    void QueueTicked();
    void CompressAgain(int32_t taskId);
    void Delete(int32_t taskId);
    // Shows how a job ended.
    void ShowResult(const ImageRowResult& result);

    CListUI* List() const { return list_; }

  private:
    void OpenOutputFolder() const;

    CMainWnd& window_;
    ImageQueue& queue_;
    CListUI* list_;
};
