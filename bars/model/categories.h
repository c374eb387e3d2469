#pragma once
// The manager's category names, with two flags each (whether the category is listed, and the
// visibility its items get). Inserting, deleting, exchanging and moving categories keep the
// items' category numbers in step.
#include <optional>
#include <string>
#include <vector>

#include "bars/model/types.h"

class TbxBarManager;

class TbxBarManagerCategories {
 public:
  struct TFlags {
    TbxBarItemVisible ItemsVisible = ivAlways;
    TbxBarItemVisible LoadedItemsVisible = ivAlways;
    bool Visible = true;
  };

  // Starts with one "Default" category unless the manager is loading.
  explicit TbxBarManagerCategories(TbxBarManager& manager);

  int Count() const { return static_cast<int>(names_.size()); }
  const std::string& Strings(int index) const { return names_.at(index); }
  void SetString(int index, const std::string& name);
  int IndexOf(const std::string& name) const;
  void Add(const std::string& name);
  void Insert(int index, const std::string& name);
  // Destroys the category's items; an emptied list gets "Default" again.
  void Delete(int index);
  void Exchange(int index1, int index2);
  void Move(int curIndex, int newIndex);
  void Clear();

  // The record of a category, made on first need; nullptr outside the list.
  TFlags* Flags(int index, bool create);

 private:
  void ReassignCategory(int from, int to);
  void AddDefault();

  TbxBarManager& manager_;
  std::vector<std::string> names_;
  std::vector<std::optional<TFlags>> flags_;
};
