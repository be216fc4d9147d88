#include "app/ListRows.h"

#include "engine/FormatFileSize.h"
#include "ui/DialogBuilder.h"
#include "ui/List.h"
#include "ui/Option.h"
#include "ui/PaintManager.h"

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

CControlUI* AppendListRow(CListUI& list, CPaintManagerUI& manager, const RowNames& names, int32_t taskId,
                          const FileEntry& entry) {
    CDialogBuilder builder;
    CControlUI* row = builder.Create(names.templateFile, &manager);
    if (!row) {
        return nullptr;
    }
    const auto tag = static_cast<uintptr_t>(static_cast<uint32_t>(taskId));
    row->SetTag(tag);
    row->SetName(RowName(taskId));
    list.Add(row);
    if (auto* check = dynamic_cast<CCheckBoxUI*>(row->FindSubControl(names.checkBox))) {
        check->SetCheck(true, false);
        check->SetTag(tag);
    }
    for (const QString& name : {names.compressButton, names.menuButton}) {
        if (CControlUI* button = row->FindSubControl(name)) {
            button->SetTag(tag);
        }
    }
    if (CControlUI* label = row->FindSubControl("fileNameLabel")) {
        label->SetText(QString::fromStdString(entry.fileName));
        label->SetToolTip(QString::fromStdString(entry.filePath));
    }
    if (CControlUI* label = row->FindSubControl("fileSizeLabel")) {
        label->SetText(QString::fromStdString(FormatFileSize(entry.fileSize)));
    }
    return row;
}

CControlUI* FindListRow(const CListUI& list, int32_t taskId) {
    const QString name = RowName(taskId);
    for (int i = 0; i < list.GetCount(); ++i) {
        CControlUI* row = list.GetItemAt(i);
        if (row->GetName() == name) {
            return row;
        }
    }
    return nullptr;
}

void TickAllRows(const CListUI& list, const QString& checkBox, bool ticked) {
    for (int i = 0; i < list.GetCount(); ++i) {
        if (auto* check = dynamic_cast<CCheckBoxUI*>(list.GetItemAt(i)->FindSubControl(checkBox))) {
            check->SetCheck(ticked, false);
        }
    }
}

std::vector<int32_t> TickedTaskIds(const CListUI& list, const QString& checkBox) {
    std::vector<int32_t> ids;
    for (int i = 0; i < list.GetCount(); ++i) {
        auto* check = dynamic_cast<CCheckBoxUI*>(list.GetItemAt(i)->FindSubControl(checkBox));
        if (check && check->GetCheck()) {
            ids.push_back(static_cast<int32_t>(check->GetTag()));
        }
    }
    return ids;
}

bool RemoveListRow(CListUI& list, int32_t taskId) {
    CControlUI* row = FindListRow(list, taskId);
    return row && list.Remove(row);
}
