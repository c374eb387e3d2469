#pragma once
// The entries of a flat combo box: Windows-1251 texts, each with a value that packs its image
// index and check mark as (image index + 1) * 2 + checked, so 0 is no image and not checked.
// Lookups ignore letter case; indexes outside the list are ignored or read -1 and false. The
// change handler runs after every change, once at the end of an update.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

constexpr int PackItemValue(int imageIndex, bool checked) {
  return (imageIndex + 1) * 2 + (checked ? 1 : 0);
}

class TbxfComboItems {
 public:
  int Count() const { return static_cast<int>(entries_.size()); }
  const std::string& Text(int index) const { return entries_[index].Text; }
  // Adds in sorted place when Sorted; returns the entry's index.
  int Add(std::string text, int value = 0);
  void Clear();
  // The first entry equal to text in any letter case, else -1.
  int IndexOf(std::string_view text) const;
  bool Sorted() const { return sorted_; }
  void SetSorted(bool sorted);

  int Value(int index) const;
  int ImageIndex(int index) const;
  bool Checked(int index) const;
  void SetImageIndex(int index, int imageIndex);
  void SetChecked(int index, bool checked);

  void BeginUpdate() { ++updates_; }
  void EndUpdate();
  std::function<void()> OnChange;

 private:
  struct TEntry {
    std::string Text;
    int Value = 0;
  };
  bool Has(int index) const { return index >= 0 && index < Count(); }
  void Changed();
  void Sort();

  std::vector<TEntry> entries_;
  bool sorted_ = false;
  int updates_ = 0;
};
