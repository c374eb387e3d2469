/*
 * Lets command groups run without the real main window by putting the four interfaces they use
 * into one object. A test adds pages, passes Context to the commands and then reads the public
 * members. Some requests are carried out on the pages or the tree, some only leave an entry in
 * calls, and the rest do nothing or give a fixed answer. The page methods share pages and active,
 * which must stay in step.
 */
#pragma once
// A window for the command groups' tests: real pages and a real project tree, and a record of
// what the commands asked of the pages, the project and the views.
#include <memory>
#include <string>
#include <vector>

#include "images/capture/screencapture.h"
#include "shell/commands/commandgroup.h"
#include "shell/commands/commandregistry.h"
#include "shell/pages/pagelist.h"
#include "shell/projtree.h"
#include "shell/session/projectsession.h"
#include "shell/views/imagepreview.h"
#include "shell/views/mainviews.h"
#include "shellapi/myedit.h"
#include "shellapi/shellservices.h"

namespace shelltest {

class FakeCommandWindow : public IShellServices,
                          public IPageList,
                          public IProjectSession,
                          public IMainViews {
 public:
  // The registry holds the program's command table.
  FakeCommandWindow();
  // The same object serves as all four interfaces, so calls made through different ones end up in
  // one log in their true order. The tree is a widget and cannot be copied: the context refers to
  // this window's members and must not outlive it.
  TCommandContext Context();
  // A page with the text, made the active one.
  TMyEdit& AddPage(const std::string& text, const std::string& fileName = "");

  // IShellServices
  int PageCount() const override { return static_cast<int>(pages.size()); }
  // The index must lie between 0 and PageCount() - 1.
  TMyEdit* PageEditor(int index) const override { return pages[index].get(); }
  TMyEdit* ActiveEditor() const override;
  // Null for every unit, even one whose file a page here has open, so commands see project files
  // as not being edited.
  TMyEdit* EditorOfUnit(const TUnit&) const override { return nullptr; }
  void OpenDocument(const std::string& fileName) override { calls.push_back("open " + fileName); }
  // Refuses and logs nothing, unlike OpenDocument, which leaves an entry.
  bool OpenFilePage(const std::string&, int, int) override { return false; }
  bool SaveEditor(TMyEdit*, bool asTemp) override;
  bool SaveEditorAs() override;
  bool ClosePage(TMyEdit* editor, bool ask, bool discard) override;
  void InsertTagPair(const std::string& openTag, const std::string& closeTag, int, int,
                     bool) override;
  void MoveCaretBy(int, int) override {}
  void InsertColor(const std::string&) override {}
  QTreeWidgetItem* FindRootNodeById(int rootId) const override;
  QTreeWidgetItem* FindUnitNode(int unitIndex, int rootIndex) const override;
  QTreeWidgetItem* FindRootNode(int rootIndex) const override;
  QTreeWidgetItem* FindFolderNode(int rootIndex, const std::string& folder) const override;
  QTreeWidgetItem* FindLocationNode(int rootIndex, const std::string& folder,
                                    const std::string& subFolder) const override;
  void AddMessage(const std::string& text, const std::string&, int, int, int, int) override;
  void ShowSource(const std::string&, const std::string&) override {}
  bool SaveAllPages(bool projectFilesOnly) override;
  void ShowMessageList() override { calls.push_back("show messages"); }

  // IPageList
  std::vector<TMyEdit*> Pages() const override;
  TMyEdit* NewPage() override;
  void SetActivePage(TMyEdit* editor) override;
  void ShowFirstPage() override { active = pages.empty() ? -1 : 0; }
  void ApplyEditorViews() override { calls.push_back("apply views"); }
  void SetPageLanguage(TMyEdit* editor, int language) override;
  // Hands out the member itself: a test can set the folder beforehand or read what a command
  // stored.
  std::string& OpenFolder() override { return openFolder; }
  std::string LastTempFile() const override { return ""; }
  void ShowStatusNote(const std::string& text) override { calls.push_back("note " + text); }

  // IProjectSession
  bool CloseProjectForAnother() override { return true; }
  void CloseProjectAsking() override { calls.push_back("close project asking"); }
  // Agrees without closing or logging anything, so a test cannot tell from calls that it was
  // asked.
  bool CloseProject(bool) override { return true; }
  void DropProject() override { calls.push_back("drop project"); }

  // IMainViews
  void UpdateMenuStates() override { ++menuUpdates; }
  void CloseWindow() override { calls.push_back("close window"); }
  void SetStatusBarShown(bool shown) override;
  void SetMessagesShown(bool shown) override;
  void SetImagePreviewShown(bool) override {}
  TImagePreview& ImagePreview() override { return imagePreview; }
  void SetFileTabsSwapped(bool) override {}
  void SetFlatBars(bool) override {}
  void SetBarShown(const std::string& bar, bool shown) override;
  void Customize() override { calls.push_back("customize"); }
  void ToggleSourcePreview() override { calls.push_back("toggle preview"); }
  bool ShowInPreview(const std::string& address) override;
  void SetCompletionTimer(bool) override {}
  void SetupAutoText(TMyEdit*) override {}
  void ShowEditorMode(int item) override;
  capture::TScreenCapture& ScreenCapture() override { return screenCapture; }
  void SkipActivationCheck() override {}
  void PopupBrowseWith(const QPoint&) override {}

  std::vector<std::unique_ptr<TMyEdit>> pages;
  // Index into pages, or -1 when no page is active, in which case ActiveEditor returns null.
  int active = -1;
  TProjTree tree;
  TCommandRegistry commands;
  TImagePreview imagePreview;
  capture::TScreenCapture screenCapture;
  std::string openFolder;
  std::vector<std::string> calls;  // what the commands asked, in order
  // Counted apart from calls, so menu refreshes do not disturb a comparison of the log.
  int menuUpdates = 0;
};

}  // namespace shelltest
