/*
 * Keeps a tree row in step with the namespace item it stands for. Bind is the centre: it stores
 * the item's lists, takes or reads what the item is, and derives flags, caption, icon and a moved
 * watch from that. A rename goes to the disk first and then through Bind, which carries the new
 * absolute list down to the descendants. A report from the watch goes the other way, through
 * FolderChanged to the tree, which lists the folder again.
 */
#include "controls/shellnode.h"

#include <QFile>

#include "controls/shelltree.h"
#include "platform/files/files.h"
#include "platform/text/backslashname.h"
#include "platform/text/wintext.h"

TShellNode::TShellNode(TShellTree& tree) : tree_(tree) {}

TShellNode::~TShellNode() = default;

TShellNode* TShellNode::ParentNode() const { return static_cast<TShellNode*>(parent()); }

TShellNode* TShellNode::ChildNode(int index) const {
  return static_cast<TShellNode*>(child(index));
}

bool TShellNode::IsFile() const {
  return (info_.attributes & shellns::kFileSystem) && !(info_.attributes & shellns::kFolder);
}

std::string TShellNode::NativePath() const { return shellns::PidlToPath(absolute_); }

std::string TShellNode::GetPath() const {
  const std::string path = NativePath();
  return path.empty() ? path : files::FromNative(path);
}

void TShellNode::Bind(std::string_view parentList, const TItemIdList& relative,
                      const shellns::TItemInfo* info, bool recurse) {
  if (relative != relative_) relative_ = relative;
  TItemIdList absolute = parentList.empty() ? relative_ : PidlConcat(parentList, relative_);
  // A running watch is tied to the old path, so a node that moved needs a new one. This is decided
  // before absolute_ is overwritten.
  const bool moved = watchStarted_ && absolute != absolute_;
  absolute_ = std::move(absolute);
  if (info) {
    info_ = *info;
  } else if (auto read = shellns::DescribeItem(absolute_)) {
    info_ = std::move(*read);
  }
  UpdateFlags();
  if (text(0) != info_.caption) setText(0, info_.caption);
  UpdateIcons();
  if (moved) {
    StopWatch();
    StartWatch();
  }
  if (recurse)
    for (int i = 0; i < childCount(); ++i)
      ChildNode(i)->Bind(absolute_, ChildNode(i)->relative_, nullptr, true);
}

void TShellNode::UpdateFlags() {
  Qt::ItemFlags wanted = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
  if (info_.attributes & shellns::kCanRename) wanted |= Qt::ItemIsEditable;
  if (tree_.CheckBoxes()) wanted |= Qt::ItemIsUserCheckable;
  // setFlags reports an item change even for equal flags, hence the comparison.
  if (flags() != wanted) setFlags(wanted);
  // Qt draws a box for a valid check state whatever the flags say, so switching boxes off clears
  // the state. A box already there keeps its state; a new one starts unchecked.
  const bool box = data(0, Qt::CheckStateRole).isValid();
  if (tree_.CheckBoxes() && !box) setCheckState(0, Qt::Unchecked);
  if (!tree_.CheckBoxes() && box) setData(0, Qt::CheckStateRole, QVariant());
}

void TShellNode::UpdateIcons() {
  const QIcon wanted = tree_.ShowIcons() ? tree_.IconOf(*this) : QIcon();
  if (icon(0).cacheKey() != wanted.cacheKey()) setIcon(0, wanted);
}

bool TShellNode::HasChildrenMark() const {
  return childIndicatorPolicy() == QTreeWidgetItem::ShowIndicator;
}

void TShellNode::SetHasChildren(bool has) {
  const auto policy = has ? QTreeWidgetItem::ShowIndicator : QTreeWidgetItem::DontShowIndicator;
  if (childIndicatorPolicy() != policy) setChildIndicatorPolicy(policy);
}

void TShellNode::StartWatch() {
  if (watchStarted_ || !tree_.UpdAutoThread) return;
  const std::string path = NativePath();
  if (!path.empty() && (info_.attributes & shellns::kFolder))
    watcher_ = tree_.Watcher().Watch(path, tree_.WatchFilter(), [this] { FolderChanged(); });
  // Set even when nothing is watched, as for the computer with its empty path, so that the node no
  // longer waits to be seen.
  watchStarted_ = true;
}

void TShellNode::StopWatch() {
  if (!watchStarted_ || !watcher_) return;
  watchStarted_ = false;
  watcher_.reset();
}

void TShellNode::StopWatches() {
  for (int i = 0; i < childCount(); ++i) {
    ChildNode(i)->StopWatch();
    if (ChildNode(i)->isExpanded()) ChildNode(i)->StopWatches();
  }
}

void TShellNode::SetWatchFilter(unsigned filter) {
  if (watcher_ && !watcher_->Failed()) watcher_->SetFilter(filter);
}

void TShellNode::FolderChanged() {
  // UpdAutoThread may have been switched off since the watch began.
  if (tree_.UpdAutoThread) tree_.RefreshNode(this, false);
}

bool TShellNode::Rename(const std::string& newName) {
  const std::string native = files::NameToDisk(newName);
  if (QFile::decodeName(QByteArray::fromStdString(native)) == text(0)) return false;
  const auto item = shellns::RenameItem(absolute_, native);
  if (!item) return false;
  TShellNode* parent = ParentNode();
  // For a root whose list is A, B, the new name N gives A, N; a child's list stays the single item
  // N.
  TItemIdList list = *item;
  // The root node's list is absolute: its last item is replaced.
  if (TItemIdList above = absolute_; !parent && PidlStripLast(above))
    list = PidlConcat(above, *item);
  Bind(parent ? std::string_view(parent->absolute_) : std::string_view(), list, nullptr, true);
  // Sorted after Bind, because the order is worked out from the new info_.
  if (parent) parent->sortChildren(0, Qt::AscendingOrder);
  if (tree_.OnChange) tree_.OnChange(this);
  return true;
}

bool TShellNode::operator<(const QTreeWidgetItem& other) const {
  return tree_.CompareShellNodes(*this, static_cast<const TShellNode&>(other)) < 0;
}
