#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "ui/Container.h"
#include "ui/ListModel.h"

class CCheckBoxUI;
class CPaintManagerUI;
class QScrollArea;

// A scrolling column of rows. A list given a row template holds its rows as data (ListRowModel) and
// shows only the rows in view, each on a widget of a small pool built from the template; a widget
// shown for a row is named "item-<taskId>" and it and its named controls carry the task id as their
// tag, so their notifications say which row they belong to. Controls added with Add (a list without
// a template) are stacked as a container stacks them.
class CListUI : public CContainerUI {
    Q_OBJECT

  public:
    CListUI();
    ~CListUI() override;
    QString GetClass() const override { return QStringLiteral("List"); }

    // Builds one row from the skin file to learn the row's height, its named controls and their
    // template look; checkBox names the control that shows a row's tick. False when the file does not
    // build.
    bool SetRowTemplate(const QString& skinFile, CPaintManagerUI* manager, const QString& checkBox);

    // Appends ticked rows for the task ids (one that has a row already is skipped).
    void AddRows(const std::vector<int32_t>& taskIds);
    void RemoveRows(const std::vector<int32_t>& taskIds);
    const ListRowModel& Rows() const { return rows_; }
    int RowCount() const { return static_cast<int>(rows_.Count()); }

    // What a row's named control shows; each call changes the row's data and, when the row is in
    // view, its widget. Unknown rows are ignored.
    void SetRowText(int32_t taskId, const QString& part, const QString& text);
    void SetRowToolTip(int32_t taskId, const QString& part, const QString& text);
    void SetRowVisible(int32_t taskId, const QString& part, bool visible);
    void SetRowEnabled(int32_t taskId, const QString& part, bool enabled);
    // 0 gives the part its skin colour back.
    void SetRowTextColor(int32_t taskId, const QString& part, uint32_t argb);
    void SetRowValue(int32_t taskId, const QString& part, int value);
    RowPartLook RowLook(int32_t taskId, const QString& part) const;

    void SetRowTicked(int32_t taskId, bool ticked);
    void TickAllRows(bool ticked);

    // The widget showing the row, or nullptr while the row is out of view.
    CControlUI* RowWidget(int32_t taskId) const;
    // Scrolls as little as needed to bring the row fully into view.
    void EnsureRowVisible(int32_t taskId);
    // The rows that are in view, first to last.
    std::vector<int32_t> RowsInView() const;
    int RowHeight() const { return rowHeight_; }

  signals:
    // A row's tick changed: by the user, by the program, or because rows came or went.
    void ticksChanged();

  protected:
    QWidget* ItemParent() override { return content_; }
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct PoolRow;

    RowPartChange* Change(int32_t taskId, const QString& part);
    PoolRow& BuildPoolRow();
    // How many pooled widgets the rows in view need.
    size_t PoolSizeInView() const;
    void PrebuildPool();
    // Binds the pool's widgets to the rows in view and places them.
    void LayoutRows();
    void Bind(PoolRow& row, size_t index);
    // Shows the row's data on the widget bound to it, if any.
    void Refresh(int32_t taskId);
    void Show(PoolRow& row, size_t index);
    void KeepFocusFromRow(const PoolRow& row);
    void UpdateContentHeight();

    QScrollArea* scroll_;
    QWidget* content_;
    ListRowModel rows_;
    QString templateFile_;
    CPaintManagerUI* manager_ = nullptr;
    QString checkBoxName_;
    int rowHeight_ = 0;
    std::vector<std::unique_ptr<PoolRow>> pool_;
    bool binding_ = false;  // the list itself changes a pooled check box: not the user's tick
    int wheelRest_ = 0;     // wheel turn not yet worth a notch
};
