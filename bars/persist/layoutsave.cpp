/*
 * Writes the options and the bar count into the main section, then one section per bar and per
 * named sub item, links included.
 */
#include "bars/persist/layoutsave.h"

#include "bars/items/subitem.h"
#include "bars/model/manager.h"
#include "bars/persist/barvalues.h"
#include "bars/persist/layoutpaths.h"
#include "bars/persist/linkslayout.h"
#include "bars/persist/optionslayout.h"

void SaveLayout(const TbxBarManager& manager, TbxLayoutStore& store) {
  auto main = store.Create(store.Main());
  if (!main) return;
  // The main section was made first, so a store that cannot give one returns before the stored
  // layout is erased.
  store.Erase();
  SaveOptions(manager, *main);
  const TbxBars& bars = manager.Bars();
  main->WriteInteger("BarCount", bars.Count());
  for (int i = 0; i < bars.Count(); ++i) {
    const std::string path = BarPath(store, i);
    if (auto section = store.Create(path)) {
      SaveBarValues(*bars.Items(i), *section);
      SaveLinks(store, path, *section, bars.Items(i)->ItemLinks());
    }
  }
  for (const auto& [sub, name] : NamedSubItems(manager)) {
    const std::string path = SubItemPath(store, name);
    if (auto section = store.Create(path)) SaveLinks(store, path, *section, sub->ItemLinks());
  }
}
