/*
 * Keeps one process-wide list of item classes in registration order and scans it from the front,
 * so among duplicate entries the earliest one decides. Registration appends without looking for
 * duplicates and removal takes out a single entry, so each registration needs a removal of its
 * own.
 */
#include "bars/items/itemclasses.h"

#include <vector>

#include "bars/items/item.h"

namespace {

struct TItemClassEntry {
  const std::type_info* ItemClass;
  TbxItemControlFactory Control;
  bool IsPublic;
};

// Built on the first call, so registrations made during static initialization find it ready.
std::vector<TItemClassEntry>& Registry() {
  static std::vector<TItemClassEntry> registry;
  return registry;
}

}  // namespace

void RegisterBarItemClass(const std::type_info& itemClass, TbxItemControlFactory control,
                          bool isPublic) {
  Registry().push_back({&itemClass, std::move(control), isPublic});
}

void UnregisterBarItemClass(const std::type_info& itemClass) {
  auto& registry = Registry();
  for (auto it = registry.begin(); it != registry.end(); ++it) {
    // Compares the type_info objects and not their addresses, which may differ for one type.
    if (*it->ItemClass == itemClass) {
      registry.erase(it);
      return;
    }
  }
}

int GetPublicBarItemClassCount() {
  int count = 0;
  for (const auto& entry : Registry()) count += entry.IsPublic ? 1 : 0;
  return count;
}

const std::type_info* GetPublicBarItemClass(int index) {
  for (const auto& entry : Registry()) {
    if (!entry.IsPublic) continue;
    // With public, private, public entries, index 1 gives the third; a negative index never meets
    // 0 and ends in nullptr.
    if (index-- == 0) return entry.ItemClass;
  }
  return nullptr;
}

std::unique_ptr<TbxBarItemControl> CreateRegisteredControl(const TbxBarItem& item,
                                                           TbxBarItemLink& link) {
  for (const auto& entry : Registry())
    if (*entry.ItemClass == typeid(item)) return entry.Control(link);
  return nullptr;
}

void RegisterPublicBarItemClasses(std::span<const TbxItemClassEntry> entries) {
  for (const TbxItemClassEntry& entry : entries)
    RegisterBarItemClass(entry.Item, entry.Control, true);
}

void UnregisterBarItemClasses(std::span<const TbxItemClassEntry> entries) {
  for (auto it = entries.rbegin(); it != entries.rend(); ++it) UnregisterBarItemClass(it->Item);
}
