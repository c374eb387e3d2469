/*
 * Builds the tree's root, finds and selects nodes by path or item list, and applies changed
 * settings to the nodes already there. A new root goes through Reload, which clears the tree,
 * works out the root's list and expands the root node; expansion is what gets a folder listed,
 * through the Expanded slot. Paths are parsed to item lists and walked down node by node in
 * FindNode. Settings of what is listed call for a new listing, while icon, check box and sort
 * settings only work over the loaded nodes.
 */
#include "controls/shelltree.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QTimer>
#include <functional>

#include "controls/filemasks.h"
#include "controls/folderpath.h"
#include "controls/shellitemmenu.h"
#include "controls/shellnamespace.h"
#include "controls/shellnode.h"
#include "platform/files/files.h"
#include "platform/folders/specialfolders.h"
#include "platform/folders/volumes.h"

namespace {

// Visits a node before its children and goes by child index, so visit must not remove or reorder
// nodes. Called with invisibleRootItem it reaches the root node too.
void ForEachNode(QTreeWidgetItem* item, const std::function<void(TShellNode*)>& visit) {
  for (int i = 0; i < item->childCount(); ++i) {
    visit(static_cast<TShellNode*>(item->child(i)));
    ForEachNode(item->child(i), visit);
  }
}

}  // namespace

TShellTree::TShellTree(QWidget* parent)
    : QTreeWidget(parent),
      userDefinedRoot_(shellns::DesktopList()),
      itemMenu_(new TShellItemMenu(this)),
      mountPoints_(volumes::Get().MountPoints()) {
  setColumnCount(1);
  header()->hide();
  resize(170, 270);
  connect(this, &QTreeWidget::itemExpanded, this, &TShellTree::Expanded);
  connect(this, &QTreeWidget::itemCollapsed, this, &TShellTree::Collapsed);
  connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) {
    if (OnChange) OnChange(static_cast<TShellNode*>(current));
  });
  connect(&volumes::Get(), &volumes::Source::Changed, this, &TShellTree::VolumesChanged);
  SetUpEditing();
  // Comes after the connections: loading expands the root, and the Expanded slot has to hear it.
  Reload(false);
}

// The nodes go first: each stops its watch on the tree's watcher. The owner, perhaps half
// destroyed by now, hears nothing of it.
TShellTree::~TShellTree() {
  blockSignals(true);
  // Left to the base class, the nodes would be deleted only after watcher_, a member here, is
  // gone.
  clear();
}

TShellNode* TShellTree::RootNode() const { return static_cast<TShellNode*>(topLevelItem(0)); }

TShellNode* TShellTree::Selected() const { return static_cast<TShellNode*>(currentItem()); }

std::string TShellTree::GetPath() const {
  return Selected() ? Selected()->GetPath() : std::string();
}

void TShellTree::SetPath(const std::string& path) {
  if (path == GetPath()) return;
  const TItemIdList list = ParsePathText(path);
  if (list.empty()) return;
  // Not exact: if the path lies outside the root, FindNode answers with the root node, which is
  // then selected.
  if (TShellNode* node = FindNode(list, true, false, true)) {
    expandItem(node);
    SelectNode(node);
  }
}

TItemIdList TShellTree::ParsePathText(const std::string& path) const {
  const std::string folder = NormalizeFolderPath(path);
  if (folder.empty()) return {};
  return shellns::ParsePath(files::ToNative(folder)).value_or(TItemIdList());
}

void TShellTree::SelectNode(TShellNode* node) {
  setCurrentItem(node);
  scrollToItem(node);
}

void TShellTree::SetRootUsePIDL(bool value) {
  if (value == rootUsePIDL_) return;
  rootUsePIDL_ = value;
  Reload(false);
}

void TShellTree::SetRootPIDL(TPidls value) {
  if (value == rootPIDL_) return;
  rootPIDL_ = value;
  if (rootUsePIDL_) Reload(false);
}

void TShellTree::SetRootDir(const std::string& value) {
  const std::string folder = NormalizeFolderPath(value);
  if (folder.empty() || folder == rootDir_) return;
  // Kept even while a special folder is the root; it takes effect once RootUsePIDL is switched
  // off.
  rootDir_ = folder;
  if (!rootUsePIDL_) Reload(true);
}

void TShellTree::SetUserDefinedRoot(const TItemIdList& list) {
  const TItemIdList root = list.empty() ? shellns::DesktopList() : list;
  if (root == userDefinedRoot_) return;
  userDefinedRoot_ = root;
  if (rootUsePIDL_ && rootPIDL_ == PIDL_USERDEFINED) Reload(false);
}

void TShellTree::Reload(bool keepPath) {
  // Read before clear(), which takes the selection with it.
  const std::string path = GetPath();
  clear();
  LoadRoot();
  if (keepPath) SetPath(path);
}

void TShellTree::LoadRoot() {
  TItemIdList root;
  if (!rootUsePIDL_) {
    root = ParsePathText(rootDir_);
    if (root.empty()) root = ParsePathText("C:\\");
  } else if (rootPIDL_ == PIDL_USERDEFINED) {
    root = userDefinedRoot_;
  } else if (rootPIDL_ == PIDL_DRIVES) {
    root = shellns::ComputerList();
  } else if (const std::string folder = files::SpecialFolderPath(rootPIDL_); !folder.empty()) {
    root = shellns::ParsePath(folder).value_or(TItemIdList());
  }
  SetRootNode(root.empty() ? shellns::DesktopList() : root);
  // Takes the path the root node really got, so after a fallback rootDir_ no longer holds the
  // folder that failed to parse.
  if (!rootUsePIDL_) rootDir_ = RootNode()->GetPath();
}

void TShellTree::SetRootNode(const TItemIdList& list) {
  auto* root = new TShellNode(*this);
  root->Bind({}, list, nullptr, false);
  root->SetHasChildren(true);
  addTopLevelItem(root);
  // The node must be in the tree and marked as having children before this, or Qt has nothing to
  // expand.
  expandItem(root);
  SelectNode(root);
}

TShellNode* TShellTree::FindNode(std::string_view list, bool expand, bool exact, bool fromRoot) {
  TShellNode* node = fromRoot ? RootNode() : Selected();
  if (!node) return nullptr;
  const int count = PidlCount(list);
  const std::string_view start = node->AbsoluteList();
  const size_t startSize = PidlSize(start);
  if (count == PidlCount(start) && list.substr(0, PidlSize(list)) == start.substr(0, startSize))
    return node;
  // From the selected node, index stays 0 and list is matched from its first item against that
  // node's children. From the root, the root's own items are skipped: with the computer as root
  // (one item) and a list of computer, "/" and "home", the loop starts at 1, finds "/", expands it
  // if asked, and at index 2 finds "home" and returns it unexpanded.
  int index = 0;
  if (fromRoot) {
    // The walk goes on below the root, along a list that runs through it.
    index = PidlCount(start);
    if (index >= count || list.substr(0, startSize) != start.substr(0, startSize))
      return exact ? nullptr : node;
  }
  for (; index < count; ++index) {
    if (expand && !node->isExpanded()) expandItem(node);
    const std::string_view item = PidlItem(list, index);
    TShellNode* match = nullptr;
    for (int i = 0; i < node->childCount() && !match; ++i)
      if (PidlItemEquals(0, node->ChildNode(i)->RelativeList(), item)) match = node->ChildNode(i);
    if (!match) break;
    node = match;
    if (index + 1 == count) return node;
    if (expand) {
      expandItem(node);
      // A refused expansion ends the walk here, and node is the deepest one reached.
      if (!node->isExpanded()) break;
    }
  }
  return exact ? nullptr : node;
}

bool TShellTree::SelectItem(std::string_view list, bool fromRoot) {
  TShellNode* node = FindNode(list, true, true, fromRoot);
  if (node) SelectNode(node);
  return node != nullptr;
}

std::string TShellTree::FileMask() const {
  std::string text;
  for (const std::string& mask : masks_) text += (text.empty() ? "" : ";") + mask;
  return text;
}

void TShellTree::SetFileMask(const std::string& value) {
  masks_ = SplitFileMasks(value);
  if (options_ & TF_NONFOLDERS) RefreshAll();
}

void TShellTree::SetFileMaskUse(bool value) {
  if (value == fileMaskUse_) return;
  fileMaskUse_ = value;
  if (options_ & TF_NONFOLDERS) RefreshAll();
}

void TShellTree::SetOptions(unsigned value) {
  if (value == options_) return;
  // WatchFilter works from options_, so the old value is taken before the change. Switching only
  // TF_HIDDEN leaves the filter as it was, and the watches are not touched.
  const unsigned filter = WatchFilter();
  options_ = value;
  if (WatchFilter() != filter)
    ForEachNode(invisibleRootItem(),
                [this](TShellNode* node) { node->SetWatchFilter(WatchFilter()); });
  RefreshAll();
}

unsigned TShellTree::WatchFilter() const {
  unsigned filter = TFolderWatcher::kAttributes;
  if (options_ & TF_FOLDERS) filter |= TFolderWatcher::kFolderNames;
  if (options_ & TF_NONFOLDERS) filter |= TFolderWatcher::kFileNames;
  return filter;
}

void TShellTree::SetShowVirtualFolders(bool value) {
  if (value == showVirtualFolders_) return;
  showVirtualFolders_ = value;
  RefreshAll();
}

void TShellTree::SetShowLinkOverlay(bool value) { SetIconSwitch(showLinkOverlay_, value); }

void TShellTree::SetShowIcons(bool value) { SetIconSwitch(showIcons_, value); }

void TShellTree::SetIconSwitch(bool& icon, bool value) {
  if (value == icon) return;
  // icon refers to showIcons_ or showLinkOverlay_; it is set first because UpdateIcons reads the
  // switches.
  icon = value;
  ForEachNode(invisibleRootItem(), [](TShellNode* node) { node->UpdateIcons(); });
}

void TShellTree::SetCheckBoxes(bool value) {
  if (value == checkBoxes_) return;
  checkBoxes_ = value;
  ForEachNode(invisibleRootItem(), [](TShellNode* node) { node->UpdateFlags(); });
}

void TShellTree::SetFileSortType(TFileSortType value) {
  if (value == fileSortType_) return;
  fileSortType_ = value;
  if (RootNode()) SortChildren(RootNode(), true);
}

void TShellTree::SetFileSortOrder(TFileSortOrder value) {
  if (value == fileSortOrder_) return;
  fileSortOrder_ = value;
  if (RootNode()) SortChildren(RootNode(), true);
}

void TShellTree::SortChildren(TShellNode* node, bool recursive) {
  // Ascending even for so_Descending: CompareShellNodes reverses files itself, while reversing
  // here would put folders last.
  node->sortChildren(0, Qt::AscendingOrder);
  if (recursive)
    for (int i = 0; i < node->childCount(); ++i) SortChildren(node->ChildNode(i), true);
}

int TShellTree::CompareShellNodes(const TShellNode& a, const TShellNode& b) const {
  // Sort type and direction count only between two files; other pairs go by name, unreversed. The
  // TFileSortType values serve as CompareItems' column numbers, so the two must stay in the same
  // order.
  const bool files = a.IsFile() && b.IsFile();
  const int order = shellns::CompareItems(files ? fileSortType_ : so_Name, a.Info(), b.Info());
  return files && fileSortOrder_ == so_Descending ? -order : order;
}

QIcon TShellTree::IconOf(const TShellNode& node) const {
  return icons_.For(node.AbsoluteList(), node.Attributes(), node.NativePath(), showLinkOverlay_);
}

// "*" expands the current folder only: a link to a folder above it would unfold without end.
void TShellTree::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Asterisk && currentItem()) {
    expandItem(currentItem());
    return;
  }
  QTreeWidget::keyPressEvent(event);
}
