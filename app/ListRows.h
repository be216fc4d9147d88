#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <QString>

#include "app/ListEvents.h"
#include "app/RowKeys.h"
#include "engine/JobRecords.h"
#include "ui/Control.h"
#include "ui/List.h"

class CPaintManagerUI;

// The names a list's rows use for their tagged controls.
struct RowNames {
    QString templateFile;  // the skin file a row is built from
    QString checkBox;
    QString compressButton;
    QString menuButton;
};

const RowNames& VideoRowNames();
const RowNames& ImageRowNames();

// "item-%d" of the task id.
QString RowName(int32_t taskId);

// Gives the list its row template; false when the template cannot be built.
bool UseRowTemplate(CListUI& list, CPaintManagerUI& manager, const RowNames& names);

// A row to append: its task id and file.
struct NewRow {
    int32_t taskId = 0;
    FileEntry entry;
};

// The files that have no row yet by their key, in order, each with its key taken for the next task id.
std::vector<NewRow> TakeNewRows(const std::vector<FoundFile>& files, RowKeys& keys,
                                const std::function<int32_t()>& nextTaskId);

// Appends one ticked row per file, in order, showing the file's name (its path as the tool tip) and
// size.
void AppendListRows(CListUI& list, const std::vector<NewRow>& rows);

// The control named name on the widget showing the row of the task id, of kind T; nullptr when the
// row is out of view or has no such control.
template <class T>
T* FindRowControl(const CListUI& list, int32_t taskId, const QString& name) {
    CControlUI* row = list.RowWidget(taskId);
    return row ? dynamic_cast<T*>(row->FindSubControl(name)) : nullptr;
}
