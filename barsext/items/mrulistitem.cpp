/*
 * Keeps a list of recent names within its limit and drops chosen entries on request. Changes are
 * made on a copy of the entries, which goes back as a whole through SetItems.
 */
#include "barsext/items/mrulistitem.h"

#include <QApplication>
#include <QFontMetrics>
#include <algorithm>

#include "bars/model/manager.h"
#include "barsext/items/pathellipsis.h"
#include "platform/text/wintext.h"

void TbxBarMRUListItem::SetMaxItemCount(int value) {
  value = std::max(value, 0);
  if (value == maxItemCount_) return;
  maxItemCount_ = value;
  // Entries are cut from the end: a limit of 5 on 8 entries keeps the first five.
  if (maxItemCount_ == 0 || static_cast<int>(Items().size()) <= maxItemCount_) return;
  std::vector<std::string> items = Items();
  items.resize(maxItemCount_);
  SetItems(std::move(items));
}

void TbxBarMRUListItem::RemoveItem(const std::string& text) {
  std::vector<std::string> items = Items();
  // Only the first entry with this text goes.
  const auto found = std::find(items.begin(), items.end(), text);
  if (found == items.end()) return;
  items.erase(found);
  SetItems(std::move(items));
}

std::string TbxBarMRUListItem::GetDisplayText(const std::string& text) const {
  const QFontMetrics metrics(QApplication::font());
  return ShortenPathText(text, kDisplayWidth, [&](const std::string& s) {
    return metrics.horizontalAdvance(wintext::ToQt(s));
  });
}

void TbxBarMRUListItem::Click() {
  TbxBarListItem::Click();
  if (GetActiveLink() || BarManager()->IsCustomizing() || !RemoveItemOnClick) return;
  // Checked after the base click, since its handlers may have changed the list or the index.
  if (ItemIndex() < 0 || ItemIndex() >= static_cast<int>(Items().size())) return;
  RemoveItem(Items()[ItemIndex()]);
  // The old index would now name the entry that moved up.
  SetItemIndex(-1);
}
