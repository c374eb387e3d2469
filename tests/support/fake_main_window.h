#pragma once
// A main window for subsystem-1 tests: records what the model does to the project tree, the
// message list, the recent lists and the editor pages, and answers from values tests set.
#include <QImage>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "project/mainwindow.h"

namespace testenv {

class FakePage : public IEditorPage {
 public:
  FakePage(std::string fileName, int unitIndex, int rootIndex, bool modified = false)
      : fileName(std::move(fileName)), unitIndex(unitIndex), rootIndex(rootIndex),
        modified(modified) {}

  int UnitIndex() const override { return unitIndex; }
  int RootIndex() const override { return rootIndex; }
  void SetUnitIndex(int index) override { unitIndex = index; }
  void SetRootIndex(int index) override { rootIndex = index; }
  bool Modified() const override { return modified; }
  std::string FileName() const override { return fileName; }

  std::string fileName;
  int unitIndex;
  int rootIndex;
  bool modified;
};

// One node of the recorded project tree.
struct FakeNode {
  enum class Kind { Root, Dir, SubDir, Unit };
  Kind kind;
  std::string text;
  void* object;  // the TProjectRoot, TDir or TUnit; nullptr for a subfolder
  int imageIndex;
  FakeNode* parent;  // nullptr for a root node
};

class FakeProjectTree : public IProjectTree {
 public:
  Node AddRootNode(const std::string& text, TProjectRoot* root, int imageIndex) override;
  Node AddDirNode(Node parent, const std::string& text, TDir* dir, int imageIndex) override;
  Node AddSubDirNode(Node parent, const std::string& text, int imageIndex) override;
  Node AddUnitNode(Node parent, const std::string& text, TUnit* unit, int imageIndex) override;
  void RemoveObjectNode(const void* object) override;
  void Clear() override;

  // Nodes in the order they were added.
  const std::vector<std::unique_ptr<FakeNode>>& Nodes() const { return nodes_; }
  std::vector<const FakeNode*> ChildrenOf(const FakeNode* parent) const;
  int clearCount = 0;
  std::vector<const void*> removedObjects;  // arguments of RemoveObjectNode, in order

 private:
  Node Add(FakeNode::Kind kind, Node parent, const std::string& text, void* object,
           int imageIndex);
  std::vector<std::unique_ptr<FakeNode>> nodes_;
};

struct FakeMessageLine {
  std::string text;
  std::unique_ptr<TMessObj> place;  // nullptr for a line without a place
};

struct OpenFileCall {
  std::string fileName;
  int unitIndex;
  int rootIndex;
};

class FakeMainWindow : public IMainWindow {
 public:
  // Editor pages.
  FakePage& AddPage(const std::string& fileName, int unitIndex = -1, int rootIndex = -1,
                    bool modified = false);
  int PageCount() const override { return static_cast<int>(pages.size()); }
  IEditorPage* EditorAt(int index) const override;
  // Uses unitPlace to learn the file's (index, root index); no page matches while it is unset.
  IEditorPage* EditorOfUnit(const TUnit& unit) const override;
  int FindPageByFileName(const std::string& fileName) const override;
  // Records the call; on success (openResult) adds a page carrying the indexes.
  bool OpenFilePage(const std::string& fileName, int unitIndex, int rootIndex) override;
  bool GetSelectedText(std::string& text) const override;

  // Controls.
  IProjectTree& ProjTree() override { return tree; }
  void SetRecentProjects(const std::vector<std::string>& items) override;
  void SetRecentFiles(const std::vector<std::string>& items) override;
  void AddMessageLine(const std::string& text, std::unique_ptr<TMessObj> place) override;
  int InternalImageCount() const override { return static_cast<int>(internalImages.size()); }
  QImage InternalImage(int index) const override;
  int NavPaneWidth() const override { return navPaneWidth; }
  int ImagePanelHeight() const override { return imagePanelHeight; }

  // Fills internalImages with count distinct 20x20 pictures (picture n is filled with colour n).
  void MakeInternalImages(int count);

  std::vector<std::unique_ptr<FakePage>> pages;
  FakeProjectTree tree;
  std::vector<FakeMessageLine> messages;
  std::vector<std::string> recentProjects;
  std::vector<std::string> recentFiles;
  int recentProjectsUpdates = 0;
  int recentFilesUpdates = 0;
  std::vector<OpenFileCall> openFileCalls;
  bool openResult = true;
  std::string selectedText;
  std::vector<QImage> internalImages;
  int navPaneWidth = 200;
  int imagePanelHeight = 100;
  // (Index, RootIndex) of a project file; the project model's tests set it.
  std::function<std::pair<int, int>(const TUnit&)> unitPlace;
};

// The colour MakeInternalImages gives picture n.
QRgb FakeImageColor(int n);

}  // namespace testenv
