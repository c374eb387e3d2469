/*
 * Keeps the list items in a vector and tells the attached views about changes. Outside an update,
 * inserts, deletes, moves and clears are wrapped in the matching begin and end calls of
 * QAbstractItemModel; inside one these are skipped, because the reset opened by the outermost
 * BeginUpdate and closed by the last EndUpdate covers them. Sorting compares the shown QString,
 * not the stored bytes.
 */
#include "controls/auxlistmodel.h"

#include <algorithm>

#include "platform/text/wintext.h"

namespace auxctrls {

namespace {

bool ShownBefore(const QString& a, const QString& b) {
  return QString::compare(a, b, Qt::CaseInsensitive) < 0;
}

}  // namespace

EStringListError::EStringListError(int index)
    : std::out_of_range("List index out of bounds (" + std::to_string(index) + ")") {}

int TAuxListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : Count();
}

QVariant TAuxListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= Count()) return {};
  const TAuxListItem& item = items_[std::size_t(index.row())];
  if (role == Qt::DisplayRole || role == Qt::ToolTipRole) return item.shown;
  return {};
}

void TAuxListModel::Check(int index) const {
  if (index < 0 || index >= Count()) throw EStringListError(index);
}

const TAuxListItem& TAuxListModel::Item(int index) const {
  Check(index);
  return items_[std::size_t(index)];
}

int TAuxListModel::SortedPosition(const QString& shown) const {
  // The upper bound puts a new item behind its equals: "B" added to "a", "b", "c" gets position 2.
  // The binary search relies on items_ being in ShownBefore order.
  const auto at = std::upper_bound(items_.begin(), items_.end(), shown,
                                   [](const QString& value, const TAuxListItem& item) {
                                     return ShownBefore(value, item.shown);
                                   });
  return int(at - items_.begin());
}

int TAuxListModel::Insert(int index, std::string text) {
  QString shown = wintext::ToQt(text);
  // A sorted list ignores the index passed in, even one out of range, as the check comes
  // afterwards.
  if (sorted_) index = SortedPosition(shown);
  if (index < 0 || index > Count()) throw EStringListError(index);
  if (!Updating()) beginInsertRows({}, index, index);
  items_.insert(items_.begin() + index, TAuxListItem{std::move(text), std::move(shown)});
  if (!Updating()) endInsertRows();
  return index;
}

void TAuxListModel::Delete(int index) {
  Check(index);
  if (!Updating()) beginRemoveRows({}, index, index);
  items_.erase(items_.begin() + index);
  if (!Updating()) endRemoveRows();
}

void TAuxListModel::Clear() {
  if (!Updating()) beginResetModel();
  items_.clear();
  if (!Updating()) endResetModel();
}

void TAuxListModel::Exchange(int a, int b) {
  Check(a);
  Check(b);
  std::swap(items_[std::size_t(a)], items_[std::size_t(b)]);
  Changed(a);
  Changed(b);
}

void TAuxListModel::Move(int from, int to) {
  Check(from);
  Check(to);
  if (from == to) return;
  // Qt wants the row before which the item lands, counted while it is still in its old place:
  // moving 1 to 3 passes 4, moving 3 to 1 passes 1.
  if (!Updating()) beginMoveRows({}, from, from, {}, to > from ? to + 1 : to);
  TAuxListItem item = std::move(items_[std::size_t(from)]);
  items_.erase(items_.begin() + from);
  items_.insert(items_.begin() + to, std::move(item));
  if (!Updating()) endMoveRows();
}

void TAuxListModel::SetState(int index, TCheckBoxState state) {
  Check(index);
  items_[std::size_t(index)].state = state;
  Changed(index);
}

void TAuxListModel::SetEnabled(int index, bool enabled) {
  Check(index);
  items_[std::size_t(index)].enabled = enabled;
  Changed(index);
}

void TAuxListModel::Changed(int index) {
  if (Updating()) return;
  const QModelIndex at = this->index(index);
  emit dataChanged(at, at);
}

void TAuxListModel::SetSorted(bool value) {
  if (value == sorted_) return;
  sorted_ = value;
  // Turning sorting off leaves the items in their present order.
  if (!sorted_) return;
  BeginUpdate();
  // Stable, so items with equal texts keep their order.
  std::stable_sort(items_.begin(), items_.end(), [](const TAuxListItem& a, const TAuxListItem& b) {
    return ShownBefore(a.shown, b.shown);
  });
  EndUpdate();
}

void TAuxListModel::BeginUpdate() {
  // Updates nest; only the step from 0 to 1 opens the reset.
  if (updates_++ == 0) beginResetModel();
}

void TAuxListModel::EndUpdate() {
  // An EndUpdate without its BeginUpdate is ignored, so the counter cannot go negative.
  if (updates_ == 0) return;
  if (--updates_ == 0) endResetModel();
}

}  // namespace auxctrls
