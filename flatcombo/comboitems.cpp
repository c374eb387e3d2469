/*
 * Keeps a combo's entries in one vector and reports edits through one change hook. Adding,
 * clearing, sorting and setting an image or check mark end in Changed, which stays silent while an
 * update is open. Image index and check mark share one integer, so either setter reads the other
 * half back before packing.
 */
#include "flatcombo/comboitems.h"

#include <algorithm>

#include "platform/text/wintext.h"

namespace {

bool Before(const std::string& a, const std::string& b) { return wintext::CompareText(a, b) < 0; }

}  // namespace

int TbxfComboItems::Add(std::string text, int value) {
  auto at = entries_.end();
  if (sorted_)
    at = std::upper_bound(entries_.begin(), entries_.end(), text,
                          [](const std::string& t, const TEntry& e) { return Before(t, e.Text); });
  const int index = static_cast<int>(at - entries_.begin());
  entries_.insert(at, {std::move(text), value});
  Changed();
  return index;
}

void TbxfComboItems::Clear() {
  entries_.clear();
  Changed();
}

int TbxfComboItems::IndexOf(std::string_view text) const {
  for (int i = 0; i < Count(); ++i)
    if (wintext::SameText(entries_[i].Text, text)) return i;
  return -1;
}

void TbxfComboItems::SetSorted(bool sorted) {
  if (sorted_ == sorted) return;
  sorted_ = sorted;
  if (sorted_) Sort();
}

void TbxfComboItems::Sort() {
  std::stable_sort(entries_.begin(), entries_.end(),
                   [](const TEntry& a, const TEntry& b) { return Before(a.Text, b.Text); });
  Changed();
}

int TbxfComboItems::Value(int index) const { return Has(index) ? entries_[index].Value : 0; }

// Undoes PackItemValue: 7 gives 7 / 2 - 1 = image 2 and, by its odd bit, checked; 0 gives -1, no
// image.
int TbxfComboItems::ImageIndex(int index) const { return Has(index) ? Value(index) / 2 - 1 : -1; }

bool TbxfComboItems::Checked(int index) const { return Value(index) % 2 != 0; }

void TbxfComboItems::SetImageIndex(int index, int imageIndex) {
  if (!Has(index)) return;
  entries_[index].Value = PackItemValue(imageIndex, Checked(index));
  Changed();
}

void TbxfComboItems::SetChecked(int index, bool checked) {
  if (!Has(index)) return;
  entries_[index].Value = PackItemValue(ImageIndex(index), checked);
  Changed();
}

void TbxfComboItems::EndUpdate() {
  // Updates nest: the outermost end reports, and an end without a begin does nothing.
  if (updates_ > 0 && --updates_ == 0) Changed();
}

void TbxfComboItems::Changed() {
  if (updates_ == 0 && OnChange) OnChange();
}
