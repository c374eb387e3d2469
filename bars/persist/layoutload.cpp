#include "bars/persist/layoutload.h"

#include "bars/items/subitem.h"
#include "bars/model/manager.h"
#include "bars/persist/barvalues.h"
#include "bars/persist/layoutpaths.h"
#include "bars/persist/linkslayout.h"
#include "bars/persist/optionslayout.h"
#include "platform/registry.h"

namespace {

// A stored bar: its links, then its values; a failing read shows it with what was read.
void LoadBar(const TbxLayoutStore& store, const std::string& path, const TbxLayoutSection& section,
             TbxBar& bar) {
  try {
    LoadLinks(store, path, section, bar.ItemLinks());
    LoadBarValues(bar, section);
  } catch (const ERegistryError&) {
    bar.SetVisible(true);
  }
}

// Stored bars go to the bars of their numbers, bars appended as needed; those appended for
// missing numbers stay hidden. A number beyond the manager's bars and the stored bars together
// is damage and is left out.
void LoadBars(TbxBarManager& manager, const TbxLayoutStore& store, int count) {
  TbxBars& bars = manager.Bars();
  for (int i = 0; i < bars.Count(); ++i) bars.Items(i)->SetVisible(false);
  const std::vector<int> stored = store.Numbered(store.Root(), kBarSectionPrefix, count);
  const int limit = bars.Count() + static_cast<int>(stored.size());
  for (int i : stored) {
    if (i >= limit) break;
    const std::string path = BarPath(store, i);
    auto section = store.Open(path);
    if (!section || !store.Holds(*section, "Row", -999)) continue;
    while (bars.Count() <= i) bars.Add();
    LoadBar(store, path, *section, *bars.Items(i));
  }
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

void LoadLayout(TbxBarManager& manager, const TbxLayoutStore& store) {
  auto main = store.Open(store.Main());
  if (!main) return;
  // The locks and the loading flag come back also when a read fails.
  struct TRestore {
    TbxBarManager& manager;
    bool lock = manager.LockUpdate();
    bool loading = manager.Bars().Loading;
    ~TRestore() {
      manager.Bars().Loading = loading;
      manager.SetLockUpdate(lock);
    }
  } restore{manager};
  manager.SetLockUpdate(true);
  manager.Bars().Loading = true;
  LoadOptions(manager, *main);
  // A missing or damaged count leaves the bars as they are.
  if (const std::optional<int> count = main->ReadNumber("BarCount"); count && *count >= 0)
    LoadBars(manager, store, *count);
  LoadSubItems(manager, store);
}
