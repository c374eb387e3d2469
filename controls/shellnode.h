#pragma once
// One node of the folder tree (controls/shelltree.h): an item of the namespace
// (controls/shellnamespace.h) with its list relative to its parent (the root node's is from the
// desktop) and its absolute list, what the item is, whether its children were listed, its check
// state and the watch on its folder.
#include <QTreeWidgetItem>
#include <memory>
#include <string>
#include <string_view>

#include "controls/itemidlist.h"
#include "controls/shellnamespace.h"
#include "platform/folders/folderwatcher.h"

class TShellTree;

// The watch on a node's folder, on its tree's watcher: destroying it stops it, and a report
// already due to it is dropped.
using TDiscMonitorThread = TFolderWatcher::TWatch;

class TShellNode : public QTreeWidgetItem {
 public:
  explicit TShellNode(TShellTree& tree);
  ~TShellNode() override;

  TShellNode* ParentNode() const;  // none for the root node
  TShellNode* ChildNode(int index) const;

  const TItemIdList& RelativeList() const { return relative_; }
  const TItemIdList& AbsoluteList() const { return absolute_; }
  const shellns::TItemInfo& Info() const { return info_; }
  unsigned Attributes() const { return info_.attributes; }
  // An item on disk that is no folder.
  bool IsFile() const;
  // The item's native path; "" for the desktop and the computer.
  std::string NativePath() const;
  // The same in the Windows form.
  std::string GetPath() const;

  // Binds the node to its relative list below the parent's absolute list (the root node has
  // none: its relative list is absolute). `info` tells what the item is; without it that is read
  // from the disk (and kept when the item is gone). With `recurse` the children are bound again,
  // so that their lists and paths follow. Caption, icon and flags follow what the item is.
  void Bind(std::string_view parentList, const TItemIdList& relative,
            const shellns::TItemInfo* info, bool recurse);
  void UpdateIcons();
  // Editable with a name it may change, checkable with the tree's check boxes.
  void UpdateFlags();

  // The expand box: shown with children or children to be listed.
  bool HasChildrenMark() const;
  void SetHasChildren(bool has);

  bool listed = false;   // its children were listed since it was last marked stale
  bool seen = false;     // found again while its parent is listed
  bool checked = false;  // the check box's last known state

  // Starts the watch on its folder (with UpdAutoThread, once, for an item on disk).
  void StartWatch();
  void StopWatch();
  // Stops the watches of the nodes below, through the expanded ones; its own keeps running.
  void StopWatches();
  // A folder without subfolders is watched for its first one once its row is painted: rows
  // nobody has seen cost no watch.
  void WatchWhenSeen() { watchWhenSeen_ = true; }
  bool WaitsToBeSeen() const { return watchWhenSeen_ && !watchStarted_; }
  const TDiscMonitorThread* Watcher() const { return watcher_.get(); }
  void SetWatchFilter(unsigned filter);
  // Its folder changed on disk: with UpdAutoThread it is listed again.
  void FolderChanged();

  // Renames the item on disk to the name (Windows form): the node is bound again with its
  // descendants, its parent's children are sorted and the tree's OnChange runs. False for the
  // node's own caption and when the disk refuses; the node is then unchanged.
  bool Rename(const std::string& newName);

  // The tree's order (TShellTree::CompareShellNodes).
  bool operator<(const QTreeWidgetItem& other) const override;

 private:
  TShellTree& tree_;
  TItemIdList relative_;
  TItemIdList absolute_;
  shellns::TItemInfo info_;
  bool watchStarted_ = false;
  bool watchWhenSeen_ = false;
  std::unique_ptr<TDiscMonitorThread> watcher_;
};
