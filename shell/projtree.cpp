#include "shell/projtree.h"

#include <QKeyEvent>
#include <algorithm>

#include "platform/wintext.h"
#include "shell/pictures.h"

namespace {
constexpr int kKindRole = Qt::UserRole;
constexpr int kObjectRole = Qt::UserRole + 1;
constexpr int kPictureRole = Qt::UserRole + 2;

void* ObjectOf(const QTreeWidgetItem* node) {
  return node ? reinterpret_cast<void*>(node->data(0, kObjectRole).value<quintptr>()) : nullptr;
}
}  // namespace

TProjTree::TProjTree(QWidget* parent) : QTreeWidget(parent) {
  setObjectName("ProjTree");
  setHeaderHidden(true);
  setIndentation(19);
  setDragEnabled(true);
  setContextMenuPolicy(Qt::CustomContextMenu);
  connect(this, &QTreeWidget::itemExpanded, this, &TProjTree::ShowPicture);
  connect(this, &QTreeWidget::itemCollapsed, this, &TProjTree::ShowPicture);
}

QTreeWidgetItem* TProjTree::Add(QTreeWidgetItem* parent, TNodeKind kind, const std::string& text,
                                void* object, int imageIndex) {
  auto* node = new QTreeWidgetItem;
  node->setText(0, wintext::ToQt(text));
  node->setData(0, kKindRole, static_cast<int>(kind));
  node->setData(0, kObjectRole, QVariant::fromValue(reinterpret_cast<quintptr>(object)));
  node->setData(0, kPictureRole, imageIndex);
  if (parent)
    parent->addChild(node);
  else
    addTopLevelItem(node);
  ShowPicture(node);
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

IProjectTree::Node TProjTree::AddSubDirNode(Node parent, const std::string& text,
                                            int imageIndex) {
  return Add(static_cast<QTreeWidgetItem*>(parent), TNodeKind::SubDir, text, nullptr,
             imageIndex);
}

IProjectTree::Node TProjTree::AddUnitNode(Node parent, const std::string& text, TUnit* unit,
                                          int imageIndex) {
  return Add(static_cast<QTreeWidgetItem*>(parent), TNodeKind::Unit, text, unit, imageIndex);
}

void TProjTree::Clear() { clear(); }

TNodeKind TProjTree::Kind(const QTreeWidgetItem* node) {
  return static_cast<TNodeKind>(node->data(0, kKindRole).toInt());
}

int TProjTree::Picture(const QTreeWidgetItem* node) { return node->data(0, kPictureRole).toInt(); }

std::string TProjTree::Caption(const QTreeWidgetItem* node) {
  return wintext::FromQt(node->text(0));
}

TProjectRoot* TProjTree::RootOf(const QTreeWidgetItem* node) {
  return node && Kind(node) == TNodeKind::Root ? static_cast<TProjectRoot*>(ObjectOf(node))
                                               : nullptr;
}

TDir* TProjTree::DirOf(const QTreeWidgetItem* node) {
  return node && Kind(node) == TNodeKind::Dir ? static_cast<TDir*>(ObjectOf(node)) : nullptr;
}

TUnit* TProjTree::UnitOf(const QTreeWidgetItem* node) {
  return node && Kind(node) == TNodeKind::Unit ? static_cast<TUnit*>(ObjectOf(node)) : nullptr;
}

std::vector<QTreeWidgetItem*> TProjTree::AllNodes() const {
  std::vector<QTreeWidgetItem*> nodes;
  for (QTreeWidgetItemIterator it(const_cast<TProjTree*>(this)); *it; ++it) nodes.push_back(*it);
  return nodes;
}

// Folders show their open picture while expanded.
void TProjTree::ShowPicture(QTreeWidgetItem* node) {
  int picture = Picture(node);
  if (picture <= 2) picture = node->isExpanded() ? 1 : 2;
  node->setIcon(0, TreePicture(picture));
}

void TProjTree::SortChildren(QTreeWidgetItem* node) {
  QList<QTreeWidgetItem*> children = node->takeChildren();
  const auto key = [](const QTreeWidgetItem* child) {
    return (Picture(child) <= 2 ? QStringLiteral(" ") : QString()) + child->text(0);
  };
  std::stable_sort(children.begin(), children.end(), [&](auto* a, auto* b) {
    return QString::compare(key(a), key(b), Qt::CaseInsensitive) < 0;
  });
  node->addChildren(children);
}

void TProjTree::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Delete && currentItem() && OnDeleteKey) {
    OnDeleteKey();
    return;
  }
  QTreeWidget::keyPressEvent(event);
}
