#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include <QString>

// What one named control of a row shows.
struct RowPartLook {
    QString text;
    QString toolTip;
    bool visible = true;
    bool enabled = true;
    uint32_t textColor = 0;  // 0xAARRGGBB; 0 is the skin's own colour
    int value = 0;           // a progress bar's value
};

// Where one row's control differs from the row template; unset fields show the template's look.
struct RowPartChange {
    std::optional<QString> text;
    std::optional<QString> toolTip;
    std::optional<bool> visible;
    std::optional<bool> enabled;
    std::optional<uint32_t> textColor;
    std::optional<int> value;
};

// The rows of a list as data: each row is a task id, its tick and what its named controls show where
// they differ from the template. Rows keep the order they were added in; a task id finds its row in
// constant time. Part names are registered once and then named by a small number.
class ListRowModel {
  public:
    using PartId = uint16_t;

    // The number of the part name, registering it (with the look lookOfNew) when it is new.
    PartId Part(const QString& name, const RowPartLook& lookOfNew = {});
    std::optional<PartId> FindPart(const QString& name) const;
    size_t PartCount() const { return parts_.size(); }
    const QString& PartName(PartId part) const { return parts_[part].name; }
    // The template's look of the part.
    void SetTemplateLook(PartId part, const RowPartLook& look) { parts_[part].look = look; }

    // Appends a ticked or clear row; false when the task id has a row already.
    bool Append(int32_t taskId, bool ticked);
    // Removes the rows of the task ids (unknown ids are skipped); how many went.
    size_t Remove(const std::vector<int32_t>& taskIds);

    size_t Count() const { return rows_.size(); }
    bool Contains(int32_t taskId) const { return index_.contains(taskId); }
    // The position of the task id's row, or nullopt.
    std::optional<size_t> IndexOf(int32_t taskId) const;
    int32_t TaskIdAt(size_t index) const { return rows_[index].taskId; }
    std::vector<int32_t> TaskIds() const;

    bool IsTicked(int32_t taskId) const;
    // False when there is no such row or its tick did not change.
    bool SetTicked(int32_t taskId, bool ticked);
    void TickAll(bool ticked);
    // Every row is ticked (and there is at least one).
    bool AllTicked() const { return !rows_.empty() && ticked_ == rows_.size(); }
    size_t TickedCount() const { return ticked_; }
    std::vector<int32_t> TickedTaskIds() const;

    // The change record of the row's part, made when missing; nullptr when there is no such row.
    RowPartChange* Change(int32_t taskId, PartId part);
    // What the row's part shows: the template's look with the row's changes on top.
    RowPartLook Look(int32_t taskId, PartId part) const;
    RowPartLook LookAt(size_t index, PartId part) const;

  private:
    struct PartInfo {
        QString name;
        RowPartLook look;
    };
    struct Row {
        int32_t taskId = 0;
        bool ticked = false;
        std::vector<std::pair<PartId, RowPartChange>> changes;  // few per row: a plain list
    };

    void Reindex(size_t from);

    std::vector<PartInfo> parts_;
    std::vector<Row> rows_;
    std::unordered_map<int32_t, size_t> index_;
    size_t ticked_ = 0;
};
