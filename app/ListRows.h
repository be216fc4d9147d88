#pragma once

#include <cstdint>
#include <vector>

#include <QString>

#include "engine/JobRecords.h"
#include "ui/Control.h"

class CListUI;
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

// Builds the row of one file from the list's template and appends it: named "item-<taskId>", tagged
// (with its check box, compress and menu buttons) with the task id, ticked, showing the file's name
// and size. nullptr when the template cannot be built.
CControlUI* AppendListRow(CListUI& list, CPaintManagerUI& manager, const RowNames& names, int32_t taskId,
                          const FileEntry& entry);

// The row of the task id, or nullptr.
CControlUI* FindListRow(const CListUI& list, int32_t taskId);

// The control named name inside the row of the task id, of kind T, or nullptr.
template <class T>
T* FindRowControl(const CListUI& list, int32_t taskId, const QString& name) {
    CControlUI* row = FindListRow(list, taskId);
    return row ? dynamic_cast<T*>(row->FindSubControl(name)) : nullptr;
}

// Ticks or clears the check box of every row.
void TickAllRows(const CListUI& list, const QString& checkBox, bool ticked);

// The task ids of the ticked rows, in list order.
std::vector<int32_t> TickedTaskIds(const CListUI& list, const QString& checkBox);

// Removes the row of the task id; false when there is none.
bool RemoveListRow(CListUI& list, int32_t taskId);
