/*
 * Walks the manager's items and pairs each sub item with its object name; one without a name is
 * left out, because that name forms its section path.
 */
#include "bars/persist/layoutpaths.h"

#include "bars/items/subitem.h"
#include "bars/model/manager.h"
#include "platform/text/wintext.h"

std::vector<std::pair<TCustombxBarSubItem*, std::string>> NamedSubItems(
    const TbxBarManager& manager) {
  std::vector<std::pair<TCustombxBarSubItem*, std::string>> named;
  for (int i = 0; i < manager.GetItemCount(); ++i) {
    auto* sub = dynamic_cast<TCustombxBarSubItem*>(manager.GetItem(i));
    if (!sub) continue;
    std::string name = wintext::FromQt(sub->objectName());
    if (!name.empty()) named.emplace_back(sub, std::move(name));
  }
  return named;
}
