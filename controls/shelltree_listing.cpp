// Listing of the folder tree: filling a node's children from its folder, refreshing, expanding
// and collapsing, and the watches of folders without subfolders once they are seen.
#include <QApplication>
#include <QScopedValueRollback>
#include <QTimer>
#include <algorithm>
#include <unordered_map>

#include "controls/filemasks.h"
#include "controls/shellnamespace.h"
#include "controls/shellnode.h"
#include "controls/shelltree.h"
#include "platform/files/files.h"
#include "platform/text/wintext.h"

namespace {

// The hourglass while a folder is listed.
class TWaitCursor {
 public:
  // Qt stacks override cursors, so the nested listings started by AddItem each push and pop their
  // own.
  TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~TWaitCursor() { QApplication::restoreOverrideCursor(); }
  // A copy would restore the cursor a second time.
  TWaitCursor(const TWaitCursor&) = delete;
  TWaitCursor& operator=(const TWaitCursor&) = delete;
};

// Whether the item keeps its place among its siblings.
bool SameOrder(const shellns::TItemInfo& a, const shellns::TItemInfo& b) {
  // Each field the sort order looks at has to be compared here, or a changed item would stay in
  // its old place.
  return a.caption == b.caption &&
         (a.attributes & shellns::kFolder) == (b.attributes & shellns::kFolder) &&
         a.rank == b.rank && a.size == b.size && a.mtimeNs == b.mtimeNs;
}

}  // namespace

// One listing of a node's folder: its children by their item bytes, and the new ones.
struct TShellTree::TListing {
  TShellNode* parent;
  std::unordered_map<std::string_view, TShellNode*> children;
  QList<QTreeWidgetItem*> added;
  // Set when a child that stays has changed in a field SameOrder compares; new children show in
  // `added` instead.
  bool reorder = false;
};

// The multiplication moves the low three option bits up to kListFolders, which has to be a single
// bit for this: options 5 give kListFolders plus four times kListFolders.
unsigned TShellTree::ListingFlags() const { return (options_ & 7) * shellns::kListFolders; }

// Matches the folder with the existing children by mark and sweep, so nodes that stay keep their
// expansion and their own children. When `all` is false it stops at the first accepted item, which
// is enough to know whether the folder shows anything. It doesn't set `listed`; that is left to
// Expanded.
void TShellTree::FillChildren(TShellNode* node, bool all) {
  const auto items = shellns::ListFolder(node->AbsoluteList(), ListingFlags());
  // Without a list from ListFolder the node keeps its children; a list with no items removes them.
  if (!items) return;
  const TWaitCursor wait;
  TListing listing{node, {}, {}};
  listing.children.reserve(static_cast<size_t>(node->childCount()));
  for (int i = 0; i < node->childCount(); ++i) {
    TShellNode* child = node->ChildNode(i);
    // The mark: AddItem sets it again for each child that stays, and what is still unmarked
    // afterwards is deleted.
    child->seen = false;
    listing.children.emplace(child->RelativeList(), child);
  }
  for (const shellns::TShellItem& item : *items)
    if (AddItem(listing, item) && !all) break;
  // New nodes aren't attached yet, so this counts old children only.
  int kept = 0;
  for (int i = 0; i < node->childCount(); ++i) kept += node->ChildNode(i)->seen;
  if (kept == 0) {
    qDeleteAll(node->takeChildren());
  } else {
    // Backwards, because deleting an item takes it out of its parent and moves the later ones up.
    for (int i = node->childCount() - 1; i >= 0; --i)
      if (!node->ChildNode(i)->seen) delete node->ChildNode(i);
  }
  // With no old children left, the new ones are sorted while still detached and go in finished.
  // Otherwise they are appended, and the whole level is sorted only if something new or changed
  // calls for it.
  if (kept == 0) {
    std::sort(listing.added.begin(), listing.added.end(),
              [](const QTreeWidgetItem* a, const QTreeWidgetItem* b) { return *a < *b; });
    node->addChildren(listing.added);
  } else {
    node->addChildren(listing.added);
    if (listing.reorder || !listing.added.empty()) SortChildren(node, false);
  }
  node->SetHasChildren(node->childCount() > 0);
}

bool TShellTree::AddItem(TListing& listing, const shellns::TShellItem& item) {
  TShellNode* parent = listing.parent;
  // Found by the item's bytes. A second item with the same bytes meets a child already seen and
  // gets a node of its own.
  const auto found = listing.children.find(item.item);
  TShellNode* child =
      found != listing.children.end() && !found->second->seen ? found->second : nullptr;
  if (child) child->seen = true;
  const unsigned attributes = item.info.attributes;
  // Without virtual folders, only file system items and folders that lead to them are shown.
  bool allow =
      showVirtualFolders_ || (attributes & (shellns::kFileSystem | shellns::kFileSysAncestor));
  if (allow && (attributes & shellns::kFileSystem)) {
    const bool file = !(attributes & shellns::kFolder);
    // Built only when a mask or a handler needs it.
    const auto path = [&] {
      return files::FromNative(shellns::PidlToPath(PidlConcat(parent->AbsoluteList(), item.item)));
    };
    // Masks apply to files alone and come first, so OnFileAdd isn't asked about a file they
    // refuse.
    if (file && fileMaskUse_) allow = MatchFileMasks(ExtractFileName(path()), masks_);
    if (allow && file && OnFileAdd) OnFileAdd(path(), attributes, allow);
    if (!file && OnDirAdd) OnDirAdd(path(), attributes, allow);
  }
  if (!allow) {
    if (child) child->seen = false;  // the sweep deletes it
    return false;
  }
  if (!child) {
    child = new TShellNode(*this);
    listing.added.append(child);
  } else if (!SameOrder(child->Info(), item.info)) {
    listing.reorder = true;
  }
  child->Bind(parent->AbsoluteList(), item.item, &item.info, false);
  // Runs for each accepted item, so StartWatch has to put up with a node that is already watched.
  parent->StartWatch();
  child->seen = true;
  bool has = attributes & shellns::kHasSubfolder;
  if (!has && (attributes & shellns::kFolder)) {
    // An expanded folder knows its children; with files listed a folder may hold only files.
    if (child->isExpanded()) {
      has = (options_ & TF_NONFOLDERS) || child->childCount() > 0;
    } else if (options_ & TF_NONFOLDERS) {
      // Lists only up to the first accepted item; if that is itself a folder without the subfolder
      // mark, it is probed in turn.
      FillChildren(child, false);
      has = child->childCount() > 0;
    }
  }
  if (!has) {
    child->listed = false;
    qDeleteAll(child->takeChildren());
    // The watch waits until drawRow finds the row on screen.
    child->WatchWhenSeen();
  }
  child->SetHasChildren(has);
  return true;
}

// Recursion follows the expanded children only. Closed ones lose `listed` instead, so they are
// read when next opened.
void TShellTree::RefreshNode(TShellNode* node, bool recursive) {
  FillChildren(node, true);
  if (!recursive) return;
  for (int i = 0; i < node->childCount(); ++i) {
    TShellNode* child = node->ChildNode(i);
    if (child->HasChildrenMark() && child->isExpanded())
      RefreshNode(child, true);
    else
      child->listed = false;
  }
}

void TShellTree::RefreshAll() {
  if (RootNode()) RefreshNode(RootNode(), true);
}

// Asks the handler after the tree has already changed, so a refusal has to be undone. Undoing
// raises the opposite signal, and undoingExpansion_ makes that nested call return false: a refused
// expansion collapses the node without asking OnCollapsing or stopping watches.
bool TShellTree::ChangeAllowed(const TExpansionEvent& handler, TShellNode* node,
                               void (QTreeWidget::*takeBack)(const QTreeWidgetItem*)) {
  if (undoingExpansion_) return false;
  bool allow = true;
  if (handler) handler(node, allow);
  if (!allow) {
    const QScopedValueRollback undoing(undoingExpansion_, true);
    (this->*takeBack)(node);
  }
  return allow;
}

void TShellTree::Expanded(QTreeWidgetItem* item) {
  auto* node = static_cast<TShellNode*>(item);
  if (!ChangeAllowed(OnExpanding, node, &QTreeWidget::collapseItem)) return;
  // With UpdAuto each expansion reads the folder again, without it only the first one after
  // `listed` was cleared.
  if (!UpdAuto && node->listed) return;
  RefreshNode(node, UpdAutoRec);
  node->listed = true;
}

void TShellTree::Collapsed(QTreeWidgetItem* item) {
  auto* node = static_cast<TShellNode*>(item);
  if (ChangeAllowed(OnCollapsing, node, &QTreeWidget::expandItem)) node->StopWatches();
}

void TShellTree::drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const {
  QTreeWidget::drawRow(painter, option, index);
  const auto* node = static_cast<const TShellNode*>(itemFromIndex(index));
  if (!UpdAutoThread || !node || !node->WaitsToBeSeen()) return;
  // Painting must not change the tree, so rows are only collected here. The first one starts a
  // zero timer and the rest join it: thirty rows drawn together make one StartSeenWatches call.
  if (seenLeaves_.empty())
    QTimer::singleShot(0, this,
                       [tree = const_cast<TShellTree*>(this)] { tree->StartSeenWatches(); });
  seenLeaves_.emplace_back(index);
}

// A folder seen without subfolders is read again (it may have got one since it was listed) and
// watched for its first one.
void TShellTree::StartSeenWatches() {
  // Taken out first, so that rows drawn while the loop runs start a timer of their own.
  const std::vector<QPersistentModelIndex> seen = std::move(seenLeaves_);
  seenLeaves_.clear();
  for (const QPersistentModelIndex& index : seen) {
    auto* node = static_cast<TShellNode*>(itemFromIndex(index));
    // Since it was drawn, the row may have been removed or the folder may have stopped waiting.
    if (!node || !node->WaitsToBeSeen()) continue;
    const TShellNode* parent = node->ParentNode();
    node->Bind(parent ? std::string_view(parent->AbsoluteList()) : std::string_view(),
               node->RelativeList(), nullptr, false);
    if (node->Attributes() & shellns::kHasSubfolder) node->SetHasChildren(true);
    node->StartWatch();
  }
}
