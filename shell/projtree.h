#pragma once
// The project tree control: roots, folders, subfolders and files of the open project. Each node
// carries its kind, its model object and its picture; every node is the tree's own kind, so
// nodes are added through the Add calls only.
#include <QTreeWidget>
#include <functional>
#include <string>

#include "project/mainwindow.h"

enum class TNodeKind { Root, Dir, SubDir, Unit };

class TProjTree : public QTreeWidget, public IProjectTree {
  Q_OBJECT

 public:
  explicit TProjTree(QWidget* parent = nullptr);

  Node AddRootNode(const std::string& text, TProjectRoot* root, int imageIndex) override;
  Node AddDirNode(Node parent, const std::string& text, TDir* dir, int imageIndex) override;
  Node AddSubDirNode(Node parent, const std::string& text, int imageIndex) override;
  Node AddUnitNode(Node parent, const std::string& text, TUnit* unit, int imageIndex) override;
  void Clear() override;
  // Drops the node that carries a root, folder or file, with everything below it.
  void RemoveObjectNode(const void* object) override;
  // Drops a node with everything below it.
  void RemoveNode(QTreeWidgetItem* node);

  static TNodeKind Kind(const QTreeWidgetItem* node);
  static int Picture(const QTreeWidgetItem* node);  // the stored picture, not the shown one
  static std::string Caption(const QTreeWidgetItem* node);
  static TProjectRoot* RootOf(const QTreeWidgetItem* node);  // a root node's root
  static TDir* DirOf(const QTreeWidgetItem* node);
  static TUnit* UnitOf(const QTreeWidgetItem* node);
  // While a batch is open, new root nodes are built off the tree and join it when it ends.
  void BeginBatch();
  void EndBatch();
  // Nodes in tree order.
  std::vector<QTreeWidgetItem*> AllNodes() const;
  // Children sorted by caption ignoring case, folders before files.
  static void SortChildren(QTreeWidgetItem* node);

  // The drag of a node carries this private type (and nothing a page would insert as text).
  static constexpr const char* kNodeMimeType = "application/x-brindlepress-tree-node";

  // Look-ups; nullptr when there is no such node.
  QTreeWidgetItem* FindRootNodeById(int rootId) const;
  QTreeWidgetItem* FindUnitNode(int unitIndex, int rootIndex) const;
  // The root node of the index, or the first node that carries no root.
  QTreeWidgetItem* FindRootNode(int rootIndex) const;
  QTreeWidgetItem* FindFolderNode(int rootIndex, const std::string& folder) const;
  QTreeWidgetItem* FindLocationNode(int rootIndex, const std::string& folder,
                                    const std::string& subFolder) const;
  // The root a node hangs under (the node's own for a root node).
  static TProjectRoot* RootAbove(const QTreeWidgetItem* node);
  // The root id a node stands for: a file's root, or the root the node hangs under.
  static int RootIdOfNode(const QTreeWidgetItem* node);

  // The node the tree menu was last opened on, made the selection again; the selection when
  // there is none.
  QTreeWidgetItem* MenuNodeSelected();

  std::function<void()> OnDeleteKey;
  // The node the tree menu was last opened on; it is forgotten when its node goes or another
  // node is selected.
  QTreeWidgetItem* MenuNode = nullptr;
  // The tree menu is open (or its command runs).
  bool MenuOpen = false;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  QStringList mimeTypes() const override;
  QMimeData* mimeData(const QList<QTreeWidgetItem*>& items) const override;

 private:
  void ForgetMenuNode(const QTreeWidgetItem* node);
  QTreeWidgetItem* Add(QTreeWidgetItem* parent, TNodeKind kind, const std::string& text,
                       void* object, int imageIndex);
  bool batch_ = false;
  QList<QTreeWidgetItem*> pending_;
};
