#pragma once
// The open project: opening a document (a page, or a project in place of the open one), closing
// the project with its pages, and the project pane that shows while one is open.
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TEditorPages;
class TMyEdit;
class TProject;
struct TMainLayout;

class IProjectSession {
 public:
  virtual ~IProjectSession() = default;
  // Asks to close the open project before another opens; true when none is open any more.
  virtual bool CloseProjectForAnother() = 0;
  // Closes the project, asking whether to save it first when it changed.
  virtual void CloseProjectAsking() = 0;
  // Closes the project's pages (saved with save, else dropped unwritten) and then the project;
  // pages outside the project stay.
  virtual bool CloseProject(bool save) = 0;
  // Drops the project and its tree, then brings the window up to date.
  virtual void DropProject() = 0;
};

class TProjectSession : public IProjectSession {
 public:
  TProjectSession(TMainLayout& layout, TEditorPages& pages, std::function<void()> menusChanged);
  ~TProjectSession() override;

  // A page of the file, or the project of a .bpj file.
  void OpenDocument(const std::string& fileName);
  // The project and its tree go; the pages stay.
  void CloseProjectTree();
  void ShowProjectSheet(bool shown);
  // Reads the open project again from its file, in place of what this window holds of it; the
  // pages stay open, those of the project's files taken up by it again.
  void ReloadProject();

  bool CloseProjectForAnother() override;
  void CloseProjectAsking() override;
  bool CloseProject(bool save) override;
  void DropProject() override;

 private:
  void AfterProjectChange();
  // Loads the project file in place of none; the file the user chose instead of a damaged one.
  std::string LoadProject(const std::string& fileName);

  TMainLayout& layout_;
  TEditorPages& pages_;
  std::function<void()> menusChanged_;
  std::unique_ptr<TProject> project_;
};

// Writes the open project's file; false, after saying so, when that fails.
bool SaveProjectFile(const std::string& fileName);
// Asks whether to save the open project's changes, naming the project and its unsaved pages among
// pages: Yes, No or Cancel. A No keeps what publishing and the dialogs recorded
// (KeepProjectRecords) and says so when it cannot.
int AskSaveProjectChanges(const std::vector<TMyEdit*>& pages);
