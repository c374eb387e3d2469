#pragma once
// The items of the list boxes of this library: each a Windows-1251 text of any length with a
// check state and an enabled flag that travel with it through moves, exchanges and sorting.
// Changes between BeginUpdate and EndUpdate reach the views as one reset. Sorted lists keep
// their items in case-insensitive order of the shown texts.
#include <QAbstractListModel>
#include <QString>
#include <stdexcept>
#include <string>
#include <vector>

namespace auxctrls {

enum TCheckBoxState { cbUnchecked = 0, cbChecked = 1, cbGrayed = 2 };

// An index outside the list: "List index out of bounds (%d)".
class EStringListError : public std::out_of_range {
 public:
  explicit EStringListError(int index);
};

struct TAuxListItem {
  std::string text;
  QString shown;
  TCheckBoxState state = cbUnchecked;
  bool enabled = true;
};

class TAuxListModel : public QAbstractListModel {
 public:
  using QAbstractListModel::QAbstractListModel;

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

  int Count() const { return int(items_.size()); }
  // Throw EStringListError for a bad index.
  const TAuxListItem& Item(int index) const;
  // At `index`, or at the sorted position in a sorted list; the index it got.
  int Insert(int index, std::string text);
  void Delete(int index);
  void Clear();
  void Exchange(int a, int b);
  void Move(int from, int to);
  void SetState(int index, TCheckBoxState state);
  void SetEnabled(int index, bool enabled);

  bool Sorted() const { return sorted_; }
  // Sorting keeps each item's state and enabled flag.
  void SetSorted(bool value);

  void BeginUpdate();
  void EndUpdate();
  bool Updating() const { return updates_ > 0; }

 private:
  void Check(int index) const;
  void Changed(int index);
  int SortedPosition(const QString& shown) const;

  std::vector<TAuxListItem> items_;
  bool sorted_ = false;
  int updates_ = 0;
};

}  // namespace auxctrls
