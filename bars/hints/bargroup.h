#pragma once
// A named set of items and nested groups whose Enabled and Visible are switched together. The
// group does not own its members; a member that is destroyed leaves it. A group may not contain
// itself, directly or through nested groups.
#include <QObject>
#include <vector>

#include "bars/model/types.h"

class TbxBarItem;
class TbxBarManager;

class TbxBarGroup : public QObject {
  Q_OBJECT

 public:
  // Joins the manager's group list, and leaves it when destroyed.
  TbxBarGroup(QObject* owner, TbxBarManager* manager);
  ~TbxBarGroup() override;

  // Nothing for nullptr, a member or an object that is neither an item nor a group; a group
  // that is this one or contains it is refused with EbxBarError, the group unchanged.
  void Add(QObject* member);
  void Remove(QObject* member);
  int IndexOf(const QObject* member) const;
  void Move(int curIndex, int newIndex);
  int Count() const { return static_cast<int>(members_.size()); }
  QObject* Items(int index) const { return members_.at(index); }
  bool Contains(const TbxBarGroup* group) const;
  // The position in the manager's group list; a new one outside the list is clamped to it.
  int Index() const;
  void SetIndex(int value);

  bool Enabled() const { return enabled_; }
  // Sets every member, nested groups too, under the manager's redraw lock.
  void SetEnabled(bool value);
  TbxBarItemVisible Visible() const { return visible_; }
  void SetVisible(TbxBarItemVisible value);

 private:
  // Every member through its setter, nested groups through theirs, under the redraw lock.
  template <class Value>
  void ChangeMembers(void (TbxBarGroup::*groupSetter)(Value), void (TbxBarItem::*itemSetter)(Value),
                     Value value);

  TbxBarManager* manager_;
  std::vector<QObject*> members_;
  bool enabled_ = true;
  TbxBarItemVisible visible_ = ivAlways;
};
