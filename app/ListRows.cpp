/*
 * Builds and fills the rows of the video and image lists. It holds the names each list's row
 * template uses, drops found files whose key already has a row before any task id is drawn, and
 * appends the rows with name, path tool tip and size. TakeNewRows must run before AppendListRows,
 * because it decides which files get rows and which ids they carry.
 */
#include "app/ListRows.h"

#include "engine/FormatFileSize.h"
#include "ui/PaintManager.h"

// The names are built on the first call and the same object is returned after that, so callers may
// keep the reference.
const RowNames& VideoRowNames() {
    static const RowNames names{"VideoListContainerElement.xml", "videocheckBox", "compressBtn",
                                "videoMenuBtn"};
    return names;
}

const RowNames& ImageRowNames() {
    static const RowNames names{"ImageListContainerElement.xml", "imagecheckBox", "imageCompressBtn",
                                "imageMenuBtn"};
    return names;
}

QString RowName(int32_t taskId) {
    return QStringLiteral("item-%1").arg(taskId);
}

bool UseRowTemplate(CListUI& list, CPaintManagerUI& manager, const RowNames& names) {
    return list.SetRowTemplate(names.templateFile, &manager, names.checkBox);
}

std::vector<NewRow> TakeNewRows(const std::vector<FoundFile>& files, RowKeys& keys,
                                const std::function<int32_t()>& nextTaskId) {
    std::vector<NewRow> rows;
    rows.reserve(files.size());
    // Take runs before the next file is looked at, so a repeat inside one batch is caught as well
    // as one from an earlier batch. For files A, B, A2 where A2 has A's key, ids 0 and 1 are drawn
    // and A2 is skipped without using an id.
    for (const FoundFile& file : files) {
        if (keys.Has(file.key)) {
            continue;  // the same file is one row
        }
        const int32_t taskId = nextTaskId();
        keys.Take(file.key, taskId);
        rows.push_back(NewRow{taskId, file.entry});
    }
    return rows;
}

void AppendListRows(CListUI& list, const std::vector<NewRow>& rows) {
    std::vector<int32_t> ids;
    ids.reserve(rows.size());
    for (const NewRow& row : rows) {
        ids.push_back(row.taskId);
    }
    // All rows are added in one call first; the texts are then set by task id on rows that now
    // exist.
    list.AddRows(ids);
    static const QString nameLabel = QStringLiteral("fileNameLabel");
    static const QString sizeLabel = QStringLiteral("fileSizeLabel");
    for (const NewRow& row : rows) {
        list.SetRowText(row.taskId, nameLabel, QString::fromStdString(row.entry.fileName));
        list.SetRowToolTip(row.taskId, nameLabel, QString::fromStdString(row.entry.filePath));
        list.SetRowText(row.taskId, sizeLabel, QString::fromStdString(FormatFileSize(row.entry.fileSize)));
    }
}
