#include "bars/persist/layoutload.h"

#include <QScopeGuard>
#include <set>

#include "bars/items/subitem.h"
#include "bars/model/lockupdate.h"
#include "bars/model/manager.h"
#include "bars/persist/barvalues.h"
#include "bars/persist/layoutpaths.h"
#include "bars/persist/linkslayout.h"
#include "bars/persist/optionslayout.h"
#include "platform/settings/registry.h"

namespace {

// A stored bar: its links, then its values; a failing read shows it with what was read. A bar
// whose links cannot be read keeps its own and is restored.
void LoadBar(const TbxLayoutStore& store, const std::string& path, const TbxLayoutSection& section,
             TbxBar& bar, std::vector<TbxBar*>& restored) {
  try {
    if (!LoadLinks(store, path, section, bar.ItemLinks())) restored.push_back(&bar);
    LoadBarValues(bar, section);
  } catch (const ERegistryError&) {
    bar.SetVisible(true);
  }
}

// Stored bars go to the bars of their numbers, bars appended as needed; those appended for
// missing numbers stay hidden. A number beyond the manager's bars and the stored bars together
// is damage and is left out.
void LoadBars(TbxBarManager& manager, const TbxLayoutStore& store, int count,
              std::vector<TbxBar*>& restored) {
  TbxBars& bars = manager.Bars();
  for (int i = 0; i < bars.Count(); ++i) bars.Items(i)->SetVisible(false);
  const std::vector<int> stored = store.Numbered(store.Root(), kBarSectionPrefix, count);
  const int limit = bars.Count() + static_cast<int>(stored.size());
  std::set<const TbxBar*> loaded;
  for (int i : stored) {
    if (i >= limit) break;
    const std::string path = BarPath(store, i);
    auto section = store.Open(path);
    if (!section || !store.Holds(*section, "Row", -999)) continue;
    while (bars.Count() <= i) bars.Add();
    LoadBar(store, path, *section, *bars.Items(i), restored);
    loaded.insert(bars.Items(i));
  }
  // A bar the store lost comes below the stored rows when it shows again: it pushes none of them.
  for (int i = 0; i < bars.Count(); ++i)
    if (!loaded.contains(bars.Items(i))) bars.Items(i)->SetRow(bars.Count());
}

void LoadSubItems(TbxBarManager& manager, const TbxLayoutStore& store) {
  for (const auto& [sub, name] : NamedSubItems(manager)) {
    const std::string path = SubItemPath(store, name);
    auto section = store.Open(path);
    if (section && store.Holds(*section, "ItemLinkCount", 0))
      LoadLinks(store, path, *section, sub->ItemLinks());
  }
}

}  // namespace

std::vector<TbxBar*> LoadLayout(TbxBarManager& manager, const TbxLayoutStore& store) {
  std::vector<TbxBar*> restored;
  auto main = store.Open(store.Main());
  if (!main) return restored;
  // The lock and the loading flag come back also when a read fails.
  TbxLockUpdate lock(manager);
  const bool loading = manager.Bars().Loading;
  const auto restore = qScopeGuard([&] { manager.Bars().Loading = loading; });
  manager.Bars().Loading = true;
  LoadOptions(manager, *main);
  // A missing or damaged count leaves the bars as they are.
  if (const std::optional<int> count = main->ReadNumber("BarCount"); count && *count >= 0)
    LoadBars(manager, store, *count, restored);
  LoadSubItems(manager, store);
  return restored;
}
