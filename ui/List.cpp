/*
 * Shows a long list of task rows using only a small pool of row widgets built from a skin
 * template. The rows' contents live in the row model rows_, and the content widget is only sized
 * to hold all rows. On each scroll, resize or change, LayoutRows binds the rows in view to pool
 * widgets placed at their offsets. Row index i is shown by pool slot i modulo the pool size, which
 * Refresh and RowWidget rely on. Setters write to the model first and redraw only rows in view.
 */
#include "ui/List.h"

#include <algorithm>

#include <QApplication>
#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "ui/DialogBuilder.h"
#include "ui/Option.h"
#include "ui/PaintManager.h"
#include "ui/Slider.h"

namespace {

constexpr int kRowsPerWheelNotch = 3;
constexpr size_t kPrebuiltRows = 12;  // rows of a list of usual height
constexpr int kWheelNotch = 120;      // angle delta of one notch, in eighths of a degree

// Reads the look of one template part, taking a value only from a progress control. The model
// starts each part from what the skin file set.
RowPartLook LookOf(const CControlUI& control) {
    RowPartLook look;
    look.text = control.GetText();
    look.toolTip = control.toolTip();
    look.visible = control.IsVisible();
    look.enabled = control.IsEnabled();
    look.textColor = control.GetTextColor();
    if (const auto* progress = qobject_cast<const CProgressUI*>(&control)) {
        look.value = progress->GetValue();
    }
    return look;
}

// Changes only what differs: setting a colour restyles the control, which is not free.
void ApplyLook(CControlUI& control, const RowPartLook& look) {
    if (control.GetText() != look.text) {
        control.SetText(look.text);
    }
    if (control.toolTip() != look.toolTip) {
        control.SetToolTip(look.toolTip);
    }
    if (control.IsVisible() != look.visible) {
        control.SetVisible(look.visible);
    }
    if (control.IsEnabled() != look.enabled) {
        control.SetEnabled(look.enabled);
    }
    if (control.GetTextColor() != look.textColor) {
        control.SetTextColor(look.textColor);
    }
    if (auto* progress = qobject_cast<CProgressUI*>(&control);
        progress && progress->GetValue() != look.value) {
        progress->SetValue(look.value);
    }
}

}  // namespace

// One widget of the pool, built from the row template, and the row it shows.
struct CListUI::PoolRow {
    CControlUI* widget = nullptr;
    std::vector<CControlUI*> parts;  // by part number; nullptr where the template lacks the name
    // nullptr when the template has no control with the checkbox name, or when that control is not
    // a CCheckBoxUI.
    CCheckBoxUI* check = nullptr;
    std::optional<int32_t> taskId;
};

CListUI::CListUI() : CContainerUI(new QScrollArea) {
    scroll_ = static_cast<QScrollArea*>(Inner());
    // The content follows the viewport's width, so rows sized to content_->width() fill the
    // visible width.
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    content_ = new QWidget;
    content_->setObjectName("list-content");
    auto* rows = new QVBoxLayout(content_);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    rows->addStretch(1);  // keeps the rows at the top
    scroll_->setWidget(content_);
    SetBoxLayout(rows);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    content_->installEventFilter(this);
    scroll_->viewport()->installEventFilter(this);
    connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { LayoutRows(); });
}

CListUI::~CListUI() = default;

// Builds the template once as a sample, only to register each named control as a part with the
// sample's look as its default and to read the row height. A name already known, whether repeated
// in the template or registered by an earlier call, keeps its first look. The pool widgets
// themselves are built later, on the event loop.
bool CListUI::SetRowTemplate(const QString& skinFile, CPaintManagerUI* manager, const QString& checkBox) {
    templateFile_ = skinFile;
    manager_ = manager;
    checkBoxName_ = checkBox;
    CDialogBuilder builder;
    CControlUI* sample = builder.Create(skinFile, manager);
    if (!sample) {
        return false;
    }
    for (CControlUI* control : sample->findChildren<CControlUI*>()) {
        const QString name = control->GetName();
        if (!name.isEmpty() && !rows_.FindPart(name)) {
            rows_.SetTemplateLook(rows_.Part(name), LookOf(*sample->FindSubControl(name)));
        }
    }
    // The template's minimum height becomes the fixed height of every row. It is at least 1, so
    // the divisions by rowHeight_ never divide by zero.
    rowHeight_ = std::max(1, sample->minimumHeight());
    scroll_->verticalScrollBar()->setSingleStep(rowHeight_);
    delete sample;
    QTimer::singleShot(0, this, [this] { PrebuildPool(); });
    return true;
}

size_t CListUI::PoolSizeInView() const {
    const int viewHeight = std::max(1, scroll_->viewport()->height());
    // Enough widgets for any scroll position: the rows in view rounded up, plus one for a row cut
    // at the top. A 300-pixel view with 48-pixel rows gives 7 + 1 = 8.
    return static_cast<size_t>((viewHeight + rowHeight_ - 1) / rowHeight_ + 1);
}

void CListUI::PrebuildPool() {
    // A row widget takes milliseconds to build from its template; built one per turn of the event loop
    // before they are needed, the first rows added never wait for a dozen of them at once.
    if (pool_.size() >= std::max(PoolSizeInView(), kPrebuiltRows)) {
        return;
    }
    BuildPoolRow();
    // A larger pool changes index modulo pool size for most rows, so the rows in view are bound
    // again to their new slots and the slots left over are emptied.
    LayoutRows();
    QTimer::singleShot(0, this, [this] { PrebuildPool(); });
}

CListUI::PoolRow& CListUI::BuildPoolRow() {
    auto row = std::make_unique<PoolRow>();
    CDialogBuilder builder;
    row->widget = builder.Create(templateFile_, manager_);
    if (!row->widget) {
        // The template built once already; a second failure would be a missing file at run time.
        row->widget = new CControlUI;
    }
    row->widget->setParent(content_);
    row->widget->hide();
    row->parts.resize(rows_.PartCount());
    for (size_t part = 0; part < rows_.PartCount(); ++part) {
        row->parts[part] =
            row->widget->FindSubControl(rows_.PartName(static_cast<ListRowModel::PartId>(part)));
    }
    row->check = qobject_cast<CCheckBoxUI*>(row->widget->FindSubControl(checkBoxName_));
    if (row->check) {
        // Each PoolRow lives in its own heap block, so this pointer stays valid while pool_ grows.
        // Ticks reach the model only from the user, because binding_ is set while Show and
        // TickAllRows set the boxes, and an unbound widget has no task.
        PoolRow* self = row.get();
        connect(row->check, &COptionUI::selectedChanged, this, [this, self](bool ticked) {
            if (!binding_ && self->taskId && rows_.SetTicked(*self->taskId, ticked)) {
                emit ticksChanged();
            }
        });
    }
    pool_.push_back(std::move(row));
    return *pool_.back();
}

void CListUI::AddRows(const std::vector<int32_t>& taskIds) {
    bool added = false;
    for (const int32_t taskId : taskIds) {
        // Append is written first so that it runs for every id even after one row was added. One
        // layout and one ticksChanged then cover the whole batch.
        added = rows_.Append(taskId, true) || added;
    }
    if (added) {
        UpdateContentHeight();
        LayoutRows();
        emit ticksChanged();
    }
}

void CListUI::RemoveRows(const std::vector<int32_t>& taskIds) {
    if (rows_.Remove(taskIds) > 0) {
        UpdateContentHeight();
        LayoutRows();
        emit ticksChanged();
    }
}

void CListUI::UpdateContentHeight() {
    // The content is as tall as all rows together; for example, 40 rows of 48 pixels give 1920.
    const int height = static_cast<int>(rows_.Count()) * rowHeight_;
    content_->setMinimumHeight(height);
    // The scroll bar learns the new range now, not after the next layout pass.
    content_->resize(content_->width(), std::max(height, scroll_->viewport()->height()));
}

void CListUI::LayoutRows() {
    if (rowHeight_ <= 0) {
        return;
    }
    const int top = scroll_->verticalScrollBar()->value();
    const int viewHeight = std::max(1, scroll_->viewport()->height());
    while (pool_.size() < PoolSizeInView()) {
        BuildPoolRow();
    }
    // With top at 100, a 300-pixel view and 48-pixel rows, indices 2 to 8 are bound. That is seven
    // rows, never more than the pool holds, so the slots i modulo pool size are all different.
    const size_t first = static_cast<size_t>(top / rowHeight_);
    const size_t end =
        std::min(rows_.Count(), static_cast<size_t>((top + viewHeight + rowHeight_ - 1) / rowHeight_));
    std::vector<bool> used(pool_.size(), false);
    for (size_t index = first; index < end; ++index) {
        PoolRow& row = *pool_[index % pool_.size()];
        used[index % pool_.size()] = true;
        Bind(row, index);
    }
    // A slot left over loses its row: focus is moved off it, it hides, and its name is cleared so
    // that a search for the old item name no longer finds it.
    for (size_t slot = 0; slot < pool_.size(); ++slot) {
        if (!used[slot] && pool_[slot]->taskId) {
            KeepFocusFromRow(*pool_[slot]);
            pool_[slot]->taskId.reset();
            pool_[slot]->widget->hide();
            pool_[slot]->widget->SetName(QString());
        }
    }
}

void CListUI::Bind(PoolRow& row, size_t index) {
    const int32_t taskId = rows_.TaskIdAt(index);
    // The position is set even when the row is the same, since scrolling or a width change moves
    // it; the contents are reapplied only when the task changes.
    row.widget->setGeometry(0, static_cast<int>(index) * rowHeight_, content_->width(), rowHeight_);
    if (row.taskId == taskId) {
        return;
    }
    KeepFocusFromRow(row);
    row.taskId = taskId;
    // The id goes through uint32_t so that a negative id does not sign-extend: -1 becomes
    // 0xFFFFFFFF in the tag.
    const auto tag = static_cast<uintptr_t>(static_cast<uint32_t>(taskId));
    row.widget->SetName(QStringLiteral("item-%1").arg(taskId));
    row.widget->SetTag(tag);
    for (CControlUI* part : row.parts) {
        if (part) {
            part->SetTag(tag);
        }
    }
    Show(row, index);
    row.widget->show();
}

void CListUI::KeepFocusFromRow(const PoolRow& row) {
    // The widget is about to stand for another row (or none): keyboard focus on it must not pass to
    // that row, nor jump to a neighbour when the widget hides.
    if (QWidget* focus = QApplication::focusWidget(); focus && row.widget->isAncestorOf(focus)) {
        scroll_->setFocus();
    }
}

void CListUI::Show(PoolRow& row, size_t index) {
    // Each part's look for this row is read from the model, so a reused widget shows this row's
    // state and not the state of the row it showed before.
    binding_ = true;
    for (size_t part = 0; part < row.parts.size(); ++part) {
        if (row.parts[part]) {
            ApplyLook(*row.parts[part], rows_.LookAt(index, static_cast<ListRowModel::PartId>(part)));
        }
    }
    if (row.check) {
        row.check->SetCheck(rows_.IsTicked(rows_.TaskIdAt(index)), false);
    }
    binding_ = false;
}

void CListUI::Refresh(int32_t taskId) {
    const auto index = rows_.IndexOf(taskId);
    if (!index || pool_.empty()) {
        return;
    }
    // Only the slot given by the modulo mapping can show the row, and it does so only when its
    // taskId matches.
    PoolRow& row = *pool_[*index % pool_.size()];
    if (row.taskId == taskId) {
        Show(row, *index);
    }
}

RowPartChange* CListUI::Change(int32_t taskId, const QString& part) {
    return rows_.Change(taskId, rows_.Part(part));
}

// Each setter records the change in the model, then Refresh redraws the row if it is in view. A
// row out of view picks the change up when Bind next shows it.
void CListUI::SetRowText(int32_t taskId, const QString& part, const QString& text) {
    if (RowPartChange* change = Change(taskId, part)) {
        change->text = text;
        Refresh(taskId);
    }
}

void CListUI::SetRowToolTip(int32_t taskId, const QString& part, const QString& text) {
    if (RowPartChange* change = Change(taskId, part)) {
        change->toolTip = text;
        Refresh(taskId);
    }
}

void CListUI::SetRowVisible(int32_t taskId, const QString& part, bool visible) {
    if (RowPartChange* change = Change(taskId, part)) {
        change->visible = visible;
        Refresh(taskId);
    }
}

void CListUI::SetRowEnabled(int32_t taskId, const QString& part, bool enabled) {
    if (RowPartChange* change = Change(taskId, part)) {
        change->enabled = enabled;
        Refresh(taskId);
    }
}

void CListUI::SetRowTextColor(int32_t taskId, const QString& part, uint32_t argb) {
    if (RowPartChange* change = Change(taskId, part)) {
        change->textColor = argb;
        Refresh(taskId);
    }
}

void CListUI::SetRowValue(int32_t taskId, const QString& part, int value) {
    if (RowPartChange* change = Change(taskId, part)) {
        change->value = value;
        Refresh(taskId);
    }
}

RowPartLook CListUI::RowLook(int32_t taskId, const QString& part) const {
    const auto id = rows_.FindPart(part);
    return id ? rows_.Look(taskId, *id) : RowPartLook{};
}

void CListUI::SetRowTicked(int32_t taskId, bool ticked) {
    if (rows_.SetTicked(taskId, ticked)) {
        Refresh(taskId);
        emit ticksChanged();
    }
}

void CListUI::TickAllRows(bool ticked) {
    // The model takes the ticks for all rows, but only the bound widgets' boxes are set now; the
    // others get theirs when shown. ticksChanged is emitted even when nothing changed.
    rows_.TickAll(ticked);
    binding_ = true;
    for (const auto& row : pool_) {
        if (row->taskId && row->check) {
            row->check->SetCheck(ticked, false);
        }
    }
    binding_ = false;
    emit ticksChanged();
}

CControlUI* CListUI::RowWidget(int32_t taskId) const {
    const auto index = rows_.IndexOf(taskId);
    if (!index || pool_.empty()) {
        return nullptr;
    }
    // Gives nullptr for a row out of view. The widget is reused for another row on a later layout,
    // so the pointer should not be kept.
    const PoolRow& row = *pool_[*index % pool_.size()];
    return row.taskId == taskId ? row.widget : nullptr;
}

void CListUI::EnsureRowVisible(int32_t taskId) {
    const auto index = rows_.IndexOf(taskId);
    if (!index) {
        return;
    }
    QScrollBar* bar = scroll_->verticalScrollBar();
    const int top = static_cast<int>(*index) * rowHeight_;
    const int viewHeight = scroll_->viewport()->height();
    // Scrolls by the least amount. With 48-pixel rows, index 10 (top 480) in a 300-pixel view at
    // value 0 sets the value to 228, leaving the row at the bottom. LayoutRows follows in case the
    // value did not change.
    if (top < bar->value()) {
        bar->setValue(top);
    } else if (top + rowHeight_ > bar->value() + viewHeight) {
        bar->setValue(top + rowHeight_ - viewHeight);
    }
    LayoutRows();
}

std::vector<int32_t> CListUI::RowsInView() const {
    std::vector<int32_t> ids;
    if (rowHeight_ <= 0) {
        return ids;
    }
    const int top = scroll_->verticalScrollBar()->value();
    const int bottom = top + scroll_->viewport()->height();
    for (size_t index = static_cast<size_t>(top / rowHeight_);
         index < rows_.Count() && static_cast<int>(index) * rowHeight_ < bottom; ++index) {
        ids.push_back(rows_.TaskIdAt(index));
    }
    return ids;
}

bool CListUI::eventFilter(QObject* watched, QEvent* event) {
    if (watched == scroll_->viewport() && event->type() == QEvent::Wheel && rowHeight_ > 0) {
        // A notch scrolls three rows, whatever the desktop's setting; fine-grained wheels add up.
        wheelRest_ += static_cast<QWheelEvent*>(event)->angleDelta().y();
        const int notches = wheelRest_ / kWheelNotch;
        wheelRest_ -= notches * kWheelNotch;
        QScrollBar* bar = scroll_->verticalScrollBar();
        bar->setValue(bar->value() - notches * kRowsPerWheelNotch * rowHeight_);
        // The event is consumed so that the scroll area does not scroll a second time.
        return true;
    }
    if ((watched == content_ || watched == scroll_->viewport()) && event->type() == QEvent::Resize) {
        // A width change resizes the rows and a height change alters how many rows are in view, so
        // both lead to a new layout.
        LayoutRows();
    }
    return CContainerUI::eventFilter(watched, event);
}
