/*
 * Keeps a list of items and nested groups and pushes Enabled and Visible down to them. The group's
 * position is not stored here: it is the place in the manager's own list, which this class edits
 * directly. Add keeps the nesting free of cycles, and the recursion in Contains and ChangeMembers
 * relies on that to end.
 */
#include "bars/hints/bargroup.h"

#include <algorithm>
#include <optional>

#include "bars/items/item.h"
#include "bars/model/errors.h"
#include "bars/model/lockupdate.h"
#include "bars/model/manager.h"

TbxBarGroup::TbxBarGroup(QObject* owner, TbxBarManager* manager)
    : QObject(owner), manager_(manager) {
  if (manager_) manager_->groups_.push_back(this);
}

TbxBarGroup::~TbxBarGroup() {
  if (manager_) std::erase(manager_->groups_, this);
}

void TbxBarGroup::Add(QObject* member) {
  if (!member || IndexOf(member) >= 0) return;
  auto* group = qobject_cast<TbxBarGroup*>(member);
  if (!group && !qobject_cast<TbxBarItem*>(member)) return;
  // If A holds B, adding A to B finds B inside A and throws before members_ changes.
  if (group && (group == this || group->Contains(this)))
    throw EbxBarError(TBarString::RecursiveGroups);
  members_.push_back(member);
  // The signal comes from the QObject destructor, when the member is no longer an item or group,
  // so the handler may only compare the pointer.
  connect(member, &QObject::destroyed, this, [this](QObject* gone) {
    members_.erase(std::remove(members_.begin(), members_.end(), gone), members_.end());
  });
}

void TbxBarGroup::Remove(QObject* member) {
  const int index = IndexOf(member);
  if (index < 0) return;
  members_.erase(members_.begin() + index);
  // Drops the handler connected by Add, so that adding the member again does not leave two.
  disconnect(member, &QObject::destroyed, this, nullptr);
}

int TbxBarGroup::IndexOf(const QObject* member) const {
  const auto it = std::find(members_.begin(), members_.end(), member);
  return it == members_.end() ? -1 : static_cast<int>(it - members_.begin());
}

void TbxBarGroup::Move(int curIndex, int newIndex) {
  QObject* member = members_.at(curIndex);
  members_.erase(members_.begin() + curIndex);
  // The index counts after the removal: in A, B, C, moving 0 to 2 gives B, C, A.
  members_.insert(members_.begin() + std::clamp(newIndex, 0, Count()), member);
}

int TbxBarGroup::Index() const {
  if (!manager_) return -1;
  const auto& groups = manager_->groups_;
  return static_cast<int>(std::find(groups.begin(), groups.end(), this) - groups.begin());
}

void TbxBarGroup::SetIndex(int value) {
  if (!manager_) return;
  auto& groups = manager_->groups_;
  groups.erase(groups.begin() + Index());
  groups.insert(groups.begin() + std::clamp(value, 0, static_cast<int>(groups.size())), this);
}

bool TbxBarGroup::Contains(const TbxBarGroup* group) const {
  for (QObject* member : members_)
    if (auto* nested = qobject_cast<const TbxBarGroup*>(member))
      if (nested == group || nested->Contains(group)) return true;
  return false;
}

template <class Value>
void TbxBarGroup::ChangeMembers(void (TbxBarGroup::*groupSetter)(Value),
                                void (TbxBarItem::*itemSetter)(Value), Value value) {
  // The lock goes also when a member's setter throws; the bars lay out once, after that.
  std::optional<TbxLockUpdate> lock;
  if (manager_) lock.emplace(*manager_);
  // Loops over a copy, so that a setter whose side effects add or remove members does not
  // invalidate the iteration.
  for (QObject* member : std::vector<QObject*>(members_)) {
    // Add admits only groups and items, which is what makes the static_cast below valid.
    if (auto* group = qobject_cast<TbxBarGroup*>(member))
      (group->*groupSetter)(value);
    else
      (static_cast<TbxBarItem*>(member)->*itemSetter)(value);
  }
}

void TbxBarGroup::SetEnabled(bool value) {
  // Enabled() returns this last value set on the group, even if a member was switched on its own
  // since.
  enabled_ = value;
  ChangeMembers(&TbxBarGroup::SetEnabled, &TbxBarItem::SetEnabled, value);
}

void TbxBarGroup::SetVisible(TbxBarItemVisible value) {
  visible_ = value;
  ChangeMembers(&TbxBarGroup::SetVisible, &TbxBarItem::SetVisible, value);
}
