#pragma once
// What the project model and the settings objects use of the main window: its editor pages,
// project tree, recent lists, message list, built-in pictures and pane sizes, and the
// program-wide variables it owns. The main window implements IMainWindow; tests use a double.
#include <memory>
#include <string>
#include <vector>

class TProject;
class TProjectRoot;
class TDir;
class TUnit;
class TMemIniFile;
class QImage;

// The editor of one page as the model sees it.
class IEditorPage {
 public:
  virtual ~IEditorPage() = default;
  virtual int UnitIndex() const = 0;  // -1 for a page that is not a project file
  virtual int RootIndex() const = 0;
  virtual void SetUnitIndex(int index) = 0;
  virtual void SetRootIndex(int index) = 0;
  virtual bool Modified() const = 0;
  virtual std::string FileName() const = 0;
};

// The place a message-list line points to.
class TMessObj {
 public:
  int Column = 0;
  int Line = 0;
  int UnitIndex = -1;
  int RootIndex = -1;
  std::string FileName;
};

// The project tree: the project loader adds nodes directly. A node is an opaque handle.
class IProjectTree {
 public:
  using Node = void*;
  virtual ~IProjectTree() = default;
  virtual Node AddRootNode(const std::string& text, TProjectRoot* root, int imageIndex) = 0;
  virtual Node AddDirNode(Node parent, const std::string& text, TDir* dir, int imageIndex) = 0;
  virtual Node AddSubDirNode(Node parent, const std::string& text, int imageIndex) = 0;
  virtual Node AddUnitNode(Node parent, const std::string& text, TUnit* unit, int imageIndex) = 0;
  // Drops the node that carries the object (a root, folder or file) with every node below it;
  // nothing when no node carries it. The model calls it before it frees such an object, so no
  // node outlives its object.
  virtual void RemoveObjectNode(const void* object) = 0;
  virtual void Clear() = 0;
};

class IMainWindow {
 public:
  virtual ~IMainWindow() = default;

  // Editor pages.
  virtual int PageCount() const = 0;
  virtual IEditorPage* EditorAt(int index) const = 0;
  virtual IEditorPage* EditorOfUnit(const TUnit& unit) const = 0;
  virtual int FindPageByFileName(const std::string& fileName) const = 0;
  virtual bool OpenFilePage(const std::string& fileName, int unitIndex, int rootIndex) = 0;
  virtual bool GetSelectedText(std::string& text) const = 0;  // false when no page is open

  // Controls.
  virtual IProjectTree& ProjTree() = 0;
  virtual void SetRecentProjects(const std::vector<std::string>& items) = 0;
  virtual void SetRecentFiles(const std::vector<std::string>& items) = 0;
  // Appends a line to the message list; the list owns the place record.
  virtual void AddMessageLine(const std::string& text, std::unique_ptr<TMessObj> place) = 0;
  virtual int InternalImageCount() const = 0;
  virtual QImage InternalImage(int index) const = 0;
  virtual int NavPaneWidth() const = 0;
  virtual int ImagePanelHeight() const = 0;
};
