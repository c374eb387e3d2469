/*
 * Shows the project as a tree of compact nodes, each holding a kind, a pointer to its model
 * object, a caption and a picture number. The Add functions all end in Add, which attaches a node
 * to its parent, to the tree, or, between BeginBatch and EndBatch, to a waiting list of top-level
 * nodes. Lookups go by kind first and then read the model object, so the model must outlive the
 * nodes that point to it. MenuNode names the node a context menu was opened on and has to be
 * dropped before that node is deleted.
 */
#include "shell/projtree.h"

#include <QKeyEvent>
#include <QMimeData>
#include <algorithm>

#include "platform/shown/shownname.h"
#include "platform/text/wintext.h"
#include "project/model/projectmodel.h"
#include "shell/pictures.h"

namespace {

// One node: its kind, model object, caption and picture, without per-role storage (a project
// tree holds thousands of them).
class TProjNode : public QTreeWidgetItem {
 public:
  // The object is only referred to: deleting a node leaves the model object alone.
  TProjNode(TNodeKind kind, const std::string& caption, void* object, int picture)
      : kind(kind), object(object), picture(picture), caption(caption) {}

  QVariant data(int column, int role) const override {
    if (column != 0) return QTreeWidgetItem::data(column, role);
    switch (role) {
      case Qt::DisplayRole:
      case Qt::EditRole:
        return files::ShownName(caption);
      case Qt::DecorationRole:
        // Folders show their open picture while expanded.
        return TreePicture(picture <= 2 ? (isExpanded() ? 1 : 2) : picture);
      default:
        return QTreeWidgetItem::data(column, role);
    }
  }

  // A new caption (a renamed root) goes to the node's own text.
  void setData(int column, int role, const QVariant& value) override {
    // The base class would put a new caption in its own storage, which data() does not read for
    // these roles. The text is therefore kept in the node, and emitDataChanged tells the view to
    // repaint.
    if (column != 0 || (role != Qt::DisplayRole && role != Qt::EditRole))
      return QTreeWidgetItem::setData(column, role, value);
    caption = wintext::FromQt(value.toString());
    emitDataChanged();
  }

  TNodeKind kind;
  void* object;
  int picture;
  std::string caption;  // Windows-1251; converted when shown
};

// An unchecked cast: it holds because Add creates the tree's nodes as TProjNode. A plain
// QTreeWidgetItem put into this tree would be misread here.
const TProjNode* AsNode(const QTreeWidgetItem* node) { return static_cast<const TProjNode*>(node); }

void* ObjectOf(const QTreeWidgetItem* node) { return node ? AsNode(node)->object : nullptr; }

}  // namespace

TProjTree::TProjTree(QWidget* parent) : QTreeWidget(parent) {
  setObjectName("ProjTree");
  setHeaderHidden(true);
  setIndentation(19);
  setDragEnabled(true);
  setContextMenuPolicy(Qt::CustomContextMenu);
  // The menu's node is for the menu's commands: once another node is selected, the keys and the
  // main menu act on that one.
  connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) {
    if (current != MenuNode) MenuNode = nullptr;
  });
}

// Batching concerns top-level nodes alone. A child goes straight to its parent, even while that
// parent is still waiting in pending_.
QTreeWidgetItem* TProjTree::Add(QTreeWidgetItem* parent, TNodeKind kind, const std::string& text,
                                void* object, int imageIndex) {
  auto* node = new TProjNode(kind, text, object, imageIndex);
  if (parent)
    parent->addChild(node);
  else if (batch_)
    pending_.append(node);
  else
    addTopLevelItem(node);
  return node;
}

IProjectTree::Node TProjTree::AddRootNode(const std::string& text, TProjectRoot* root,
                                          int imageIndex) {
  return Add(nullptr, TNodeKind::Root, text, root, imageIndex);
}

IProjectTree::Node TProjTree::AddDirNode(Node parent, const std::string& text, TDir* dir,
                                         int imageIndex) {
  return Add(static_cast<QTreeWidgetItem*>(parent), TNodeKind::Dir, text, dir, imageIndex);
}

IProjectTree::Node TProjTree::AddSubDirNode(Node parent, const std::string& text, int imageIndex) {
  return Add(static_cast<QTreeWidgetItem*>(parent), TNodeKind::SubDir, text, nullptr, imageIndex);
}

IProjectTree::Node TProjTree::AddUnitNode(Node parent, const std::string& text, TUnit* unit,
                                          int imageIndex) {
  return Add(static_cast<QTreeWidgetItem*>(parent), TNodeKind::Unit, text, unit, imageIndex);
}

void TProjTree::Clear() {
  // Waiting nodes do not belong to the tree yet, so clear() would not free them.
  qDeleteAll(pending_);
  pending_.clear();
  MenuNode = nullptr;
  clear();
}

void TProjTree::BeginBatch() { batch_ = true; }

void TProjTree::EndBatch() {
  batch_ = false;
  // Inserts the waiting nodes in one step instead of notifying the view for each. The tree owns
  // them from here on, so the list is emptied without deleting them.
  addTopLevelItems(pending_);
  pending_.clear();
}

// Kind, Picture and Caption need a real node; RootOf, DirOf and UnitOf accept null and answer
// null.
TNodeKind TProjTree::Kind(const QTreeWidgetItem* node) { return AsNode(node)->kind; }

int TProjTree::Picture(const QTreeWidgetItem* node) { return AsNode(node)->picture; }

std::string TProjTree::Caption(const QTreeWidgetItem* node) { return AsNode(node)->caption; }

TProjectRoot* TProjTree::RootOf(const QTreeWidgetItem* node) {
  // The object is stored as void*, so the kind has to be tested before the cast; a folder's object
  // must not be read as a root.
  return node && Kind(node) == TNodeKind::Root ? static_cast<TProjectRoot*>(ObjectOf(node))
                                               : nullptr;
}

TDir* TProjTree::DirOf(const QTreeWidgetItem* node) {
  return node && Kind(node) == TNodeKind::Dir ? static_cast<TDir*>(ObjectOf(node)) : nullptr;
}

TUnit* TProjTree::UnitOf(const QTreeWidgetItem* node) {
  return node && Kind(node) == TNodeKind::Unit ? static_cast<TUnit*>(ObjectOf(node)) : nullptr;
}

void TProjTree::RemoveObjectNode(const void* object) {
  // Subfolder nodes carry a null object, so a search for null would remove the first of them.
  if (!object) return;
  // The first match is removed and the search ends there, so the iterator is not used after the
  // deletion.
  for (QTreeWidgetItemIterator it(this); *it; ++it)
    if (ObjectOf(*it) == object) return RemoveNode(*it);
  for (QTreeWidgetItem* node : pending_)
    if (ObjectOf(node) == object) {
      // Taken off the list before it is deleted; otherwise EndBatch would insert, or Clear would
      // delete, a node that is gone. Returning at once also keeps the loop off the changed list.
      pending_.removeOne(node);
      return RemoveNode(node);
    }
}

void TProjTree::RemoveNode(QTreeWidgetItem* node) {
  // Must come before the deletion, since it walks up through parent links. Deleting the node also
  // deletes its children and takes it out of the tree.
  ForgetMenuNode(node);
  delete node;
}

std::vector<QTreeWidgetItem*> TProjTree::AllNodes() const {
  std::vector<QTreeWidgetItem*> nodes;
  // The iterator wants a non-const tree, though the loop only reads it. Nodes still waiting in a
  // batch are not included.
  for (QTreeWidgetItemIterator it(const_cast<TProjTree*>(this)); *it; ++it) nodes.push_back(*it);
  return nodes;
}

void TProjTree::SortChildren(QTreeWidgetItem* node) {
  QList<QTreeWidgetItem*> children = node->takeChildren();
  const auto key = [](const QTreeWidgetItem* child) {
    // A leading blank puts folders before files, because it sorts ahead of letters: " zeta" comes
    // before "alpha".
    return (Picture(child) <= 2 ? QStringLiteral(" ") : QString()) + child->text(0);
  };
  // Stable, so captions that differ only in case keep their present order.
  std::stable_sort(children.begin(), children.end(), [&](auto* a, auto* b) {
    return QString::compare(key(a), key(b), Qt::CaseInsensitive) < 0;
  });
  node->addChildren(children);
}

void TProjTree::keyPressEvent(QKeyEvent* event) {
  // The key is taken only when there is a current node and a handler; otherwise the base class
  // gets it.
  if (event->key() == Qt::Key_Delete && currentItem() && OnDeleteKey) {
    OnDeleteKey();
    return;
  }
  QTreeWidget::keyPressEvent(event);
}

QStringList TProjTree::mimeTypes() const { return {QString::fromLatin1(kNodeMimeType)}; }

QMimeData* TProjTree::mimeData(const QList<QTreeWidgetItem*>& items) const {
  // With null Qt starts no drag.
  if (items.isEmpty()) return nullptr;
  auto* data = new QMimeData;
  // The data is empty on purpose: the type alone tells a drop target that a tree node is being
  // dragged, but not which one.
  data->setData(QString::fromLatin1(kNodeMimeType), QByteArray());
  return data;
}

void TProjTree::ForgetMenuNode(const QTreeWidgetItem* node) {
  // Climbs from the menu's node to the top, so the node is also forgotten when one of its
  // ancestors is about to go, as the whole branch is deleted with it.
  for (QTreeWidgetItem* n = MenuNode; n; n = n->parent())
    if (n == node) MenuNode = nullptr;
}

QTreeWidgetItem* TProjTree::MenuNodeSelected() {
  // Selecting it fires currentItemChanged with this same node, so the constructor's handler leaves
  // MenuNode set. Without a menu node the current one is returned, which may be null.
  if (MenuNode) setCurrentItem(MenuNode);
  return currentItem();
}

namespace {

// A null node gives null, so lookups can be chained without a test in between. The stored caption
// is compared exactly, case included, and the kind keeps a file from passing for a folder of the
// same name.
QTreeWidgetItem* Child(QTreeWidgetItem* node, TNodeKind kind, const std::string& caption) {
  for (int i = 0; node && i < node->childCount(); ++i) {
    QTreeWidgetItem* child = node->child(i);
    if (TProjTree::Kind(child) == kind && TProjTree::Caption(child) == caption) return child;
  }
  return nullptr;
}

}  // namespace

TProjectRoot* TProjTree::RootAbove(const QTreeWidgetItem* node) {
  while (node && node->parent()) node = node->parent();
  // The topmost node may be something other than a root; RootOf then gives null, as it does for a
  // null node.
  return RootOf(node);
}

int TProjTree::RootIdOfNode(const QTreeWidgetItem* node) {
  // A file answers from its own RootIndex; other nodes take the id of the root they stand under,
  // or -1 when there is none.
  if (const TUnit* unit = UnitOf(node)) return unit->RootIndex;
  const TProjectRoot* root = RootAbove(node);
  return root ? root->RootID : -1;
}

QTreeWidgetItem* TProjTree::FindRootNodeById(int rootId) const {
  for (int i = 0; i < topLevelItemCount(); ++i) {
    QTreeWidgetItem* node = topLevelItem(i);
    if (TProjectRoot* root = RootOf(node); root && root->RootID == rootId) return node;
  }
  return nullptr;
}

QTreeWidgetItem* TProjTree::FindUnitNode(int unitIndex, int rootIndex) const {
  // Searches the whole tree, and both numbers must match.
  for (QTreeWidgetItem* node : AllNodes())
    if (TUnit* unit = UnitOf(node);
        unit && unit->Index == unitIndex && unit->RootIndex == rootIndex)
      return node;
  return nullptr;
}

QTreeWidgetItem* TProjTree::FindRootNode(int rootIndex) const {
  for (int i = 0; i < topLevelItemCount(); ++i) {
    QTreeWidgetItem* node = topLevelItem(i);
    TProjectRoot* root = RootOf(node);
    // Unlike FindRootNodeById, this accepts a top-level node that is no root for whatever index is
    // asked, so a tree whose top level holds no roots yields its first node.
    if (!root || root->RootID == rootIndex) return node;
  }
  return nullptr;
}

QTreeWidgetItem* TProjTree::FindFolderNode(int rootIndex, const std::string& folder) const {
  QTreeWidgetItem* root = FindRootNode(rootIndex);
  // An empty folder means the root's own level, so the root node itself is the answer.
  return folder.empty() ? root : Child(root, TNodeKind::Dir, folder);
}

QTreeWidgetItem* TProjTree::FindLocationNode(int rootIndex, const std::string& folder,
                                             const std::string& subFolder) const {
  QTreeWidgetItem* node = FindFolderNode(rootIndex, folder);
  // Without a folder the subfolder is ignored and the root node returned; with "img" and an empty
  // subfolder the "img" node is returned. A folder that is not found gives null.
  return folder.empty() || subFolder.empty() ? node : Child(node, TNodeKind::SubDir, subFolder);
}
