/*
 * Implements ListRowModel by keeping the rows in a vector in the order they were added, plus a map
 * from task id to position, a running count of ticked rows and a list of part names whose position
 * is their PartId. Append, Remove and Reindex keep the map and the count in step with the vector.
 * Change gives out a row's per-part override record, and LookAt lays that record over the part's
 * template look. A row with no overrides costs no more than its id and tick.
 */
#include "ui/ListModel.h"

#include <algorithm>
#include <unordered_set>

namespace {

// Only a set optional replaces the field; an unset one leaves the template's value showing.
template <class T>
void Overlay(T& field, const std::optional<T>& change) {
    if (change) {
        field = *change;
    }
}

}  // namespace

// Parts are only ever appended, so a name keeps the number it first got; lookOfNew is ignored when
// the name is already registered.
ListRowModel::PartId ListRowModel::Part(const QString& name, const RowPartLook& lookOfNew) {
    if (const auto found = FindPart(name)) {
        return *found;
    }
    parts_.push_back(PartInfo{name, lookOfNew});
    return static_cast<PartId>(parts_.size() - 1);
}

std::optional<ListRowModel::PartId> ListRowModel::FindPart(const QString& name) const {
    for (size_t i = 0; i < parts_.size(); ++i) {
        if (parts_[i].name == name) {
            return static_cast<PartId>(i);
        }
    }
    return std::nullopt;
}

bool ListRowModel::Append(int32_t taskId, bool ticked) {
    // A duplicate id fails here, before rows_ or ticked_ change; otherwise the map records the
    // position that the push_back below fills.
    if (!index_.emplace(taskId, rows_.size()).second) {
        return false;
    }
    rows_.push_back(Row{taskId, ticked, {}});
    ticked_ += ticked ? 1 : 0;
    return true;
}

size_t ListRowModel::Remove(const std::vector<int32_t>& taskIds) {
    std::unordered_set<int32_t> going;
    // Unknown ids are dropped and the set collapses duplicates, so the return value counts real
    // rows once each.
    for (const int32_t taskId : taskIds) {
        if (index_.contains(taskId)) {
            going.insert(taskId);
        }
    }
    if (going.empty()) {
        return 0;
    }
    // One pass however many go, so deleting thousands of ticked rows stays linear.
    size_t first = rows_.size();
    // Rows before the first removed one keep their positions. For example, with rows [7,3,9,5],
    // removing 9 gives first = 2, so only [9,5] is partitioned and only 5 is reindexed to 2.
    for (const int32_t taskId : going) {
        first = std::min(first, index_.at(taskId));
        index_.erase(taskId);
    }
    // The stable partition keeps the surviving rows in their order and moves the doomed ones to
    // the tail, where their ticks are subtracted before the erase.
    const auto kept = std::stable_partition(rows_.begin() + static_cast<ptrdiff_t>(first), rows_.end(),
                                            [&](const Row& row) { return !going.contains(row.taskId); });
    for (auto it = kept; it != rows_.end(); ++it) {
        ticked_ -= it->ticked ? 1 : 0;
    }
    rows_.erase(kept, rows_.end());
    Reindex(first);
    return going.size();
}

void ListRowModel::Reindex(size_t from) {
    for (size_t i = from; i < rows_.size(); ++i) {
        index_[rows_[i].taskId] = i;
    }
}

std::optional<size_t> ListRowModel::IndexOf(int32_t taskId) const {
    const auto found = index_.find(taskId);
    if (found == index_.end()) {
        return std::nullopt;
    }
    return found->second;
}

std::vector<int32_t> ListRowModel::TaskIds() const {
    std::vector<int32_t> ids;
    ids.reserve(rows_.size());
    for (const Row& row : rows_) {
        ids.push_back(row.taskId);
    }
    return ids;
}

bool ListRowModel::IsTicked(int32_t taskId) const {
    const auto index = IndexOf(taskId);
    return index && rows_[*index].ticked;
}

bool ListRowModel::SetTicked(int32_t taskId, bool ticked) {
    const auto index = IndexOf(taskId);
    if (!index || rows_[*index].ticked == ticked) {
        return false;
    }
    rows_[*index].ticked = ticked;
    ticked_ = ticked ? ticked_ + 1 : ticked_ - 1;
    return true;
}

void ListRowModel::TickAll(bool ticked) {
    for (Row& row : rows_) {
        row.ticked = ticked;
    }
    // The count is set outright rather than adjusted, since every row now has the same tick.
    ticked_ = ticked ? rows_.size() : 0;
}

std::vector<int32_t> ListRowModel::TickedTaskIds() const {
    std::vector<int32_t> ids;
    for (const Row& row : rows_) {
        if (row.ticked) {
            ids.push_back(row.taskId);
        }
    }
    return ids;
}

RowPartChange* ListRowModel::Change(int32_t taskId, PartId part) {
    const auto index = IndexOf(taskId);
    // An unregistered part gets no record, so callers cannot attach changes to an id that LookAt
    // would ignore.
    if (!index || part >= parts_.size()) {
        return nullptr;
    }
    auto& changes = rows_[*index].changes;
    // At most one record per part is made, and a new one starts empty so it changes nothing until
    // a field is set. The pointer lives inside the row's change list, so a later append to that
    // list can move it.
    for (auto& [id, change] : changes) {
        if (id == part) {
            return &change;
        }
    }
    changes.emplace_back(part, RowPartChange{});
    return &changes.back().second;
}

RowPartLook ListRowModel::Look(int32_t taskId, PartId part) const {
    const auto index = IndexOf(taskId);
    if (!index) {
        // An unknown row still shows the part's template look, and an unknown part shows a default
        // look.
        return part < parts_.size() ? parts_[part].look : RowPartLook{};
    }
    return LookAt(*index, part);
}

RowPartLook ListRowModel::LookAt(size_t index, PartId part) const {
    if (part >= parts_.size()) {
        return {};
    }
    RowPartLook look = parts_[part].look;
    for (const auto& [id, change] : rows_[index].changes) {
        if (id != part) {
            continue;
        }
        Overlay(look.text, change.text);
        Overlay(look.toolTip, change.toolTip);
        Overlay(look.visible, change.visible);
        Overlay(look.enabled, change.enabled);
        Overlay(look.textColor, change.textColor);
        Overlay(look.value, change.value);
    }
    return look;
}
