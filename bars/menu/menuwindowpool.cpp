/*
 * Keeps up to four closed menu windows per manager and hands out the one stored last first. The
 * pool is a child object of its manager, which is how Of finds it again.
 */
#include "bars/menu/menuwindowpool.h"

#include "bars/menu/submenucontrol.h"
#include "bars/model/manager.h"

namespace {

// Enough for a menu and its open sub-menus.
constexpr std::size_t kMaxIdle = 4;

}  // namespace

TMenuWindowPool::TMenuWindowPool(TbxBarManager& manager) : QObject(&manager), manager_(manager) {
  connect(&manager, &TbxBarManager::Destroying, this, &TMenuWindowPool::FreeAll);
}

TMenuWindowPool& TMenuWindowPool::Of(TbxBarManager& manager) {
  auto* pool = manager.findChild<TMenuWindowPool*>(QString(), Qt::FindDirectChildrenOnly);
  return pool ? *pool : *new TMenuWindowPool(manager);
}

TbxBarSubMenuControl* TMenuWindowPool::Take() {
  while (!idle_.empty()) {
    const QPointer<TbxBarSubMenuControl> window = idle_.back();
    idle_.pop_back();
    // A window deleted while idle has turned null and is passed over.
    if (window) return window.data();
  }
  return nullptr;
}

bool TMenuWindowPool::Keep(TbxBarSubMenuControl& window) {
  // Dead entries go first, or they would count towards the limit.
  std::erase(idle_, nullptr);
  if (manager_.IsDestroying() || idle_.size() >= kMaxIdle) return false;
  idle_.emplace_back(&window);
  return true;
}

void TMenuWindowPool::FreeAll() {
  for (const QPointer<TbxBarSubMenuControl>& window : idle_) delete window.data();
  idle_.clear();
}
