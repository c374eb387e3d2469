#pragma once
// A text list of the spell settings that reports every change.
#include <functional>
#include <string>
#include <vector>

class TConfigList {
 public:
  // A sorted list keeps its items in order and ignores duplicates.
  explicit TConfigList(bool sorted = false) : sorted_(sorted) {}

  const std::vector<std::string>& Items() const { return items_; }
  int Count() const { return static_cast<int>(items_.size()); }
  const std::string& operator[](int index) const { return items_[static_cast<size_t>(index)]; }
  // -1 when missing.
  int IndexOf(const std::string& item, bool ignoreCase = false) const;
  bool Contains(const std::string& item, bool ignoreCase = false) const {
    return IndexOf(item, ignoreCase) >= 0;
  }

  void Add(const std::string& item);
  void Insert(int index, const std::string& item);
  void Delete(int index);
  bool Remove(const std::string& item);
  void Clear();
  void Assign(const std::vector<std::string>& items);

  std::function<void()> onChange;

 private:
  void Changed() {
    if (onChange) onChange();
  }

  bool sorted_;
  std::vector<std::string> items_;
};
