#pragma once
// The main window's services for the site dialogs' tests: tree look-ups answer with the nodes of
// the recording project tree; pages and the source view are recorded.
#include <string>
#include <vector>

#include "project/model/projectmodel.h"
#include "shellapi/myedit.h"
#include "shellapi/shellservices.h"
#include "tests/support/fake_main_window.h"

class FakeShell : public IShellServices {
 public:
  explicit FakeShell(testenv::FakeMainWindow& window);
  ~FakeShell() override;

  // The active editor is the one open page.
  int PageCount() const override { return activeEditor ? 1 : 0; }
  TMyEdit* PageEditor(int) const override { return activeEditor; }
  TMyEdit* ActiveEditor() const override { return activeEditor; }
  TMyEdit* EditorOfUnit(const TUnit& unit) const override {
    const bool open = activeEditor && activeEditor->FUnitIndex == unit.Index &&
                      activeEditor->FRootIndex == unit.RootIndex;
    return open ? activeEditor : nullptr;
  }
  void OpenDocument(const std::string&) override {}
  bool OpenFilePage(const std::string& fileName, int unitIndex, int rootIndex) override;
  bool SaveEditor(TMyEdit*, bool) override { return true; }
  bool SaveEditorAs() override { return true; }
  bool ClosePage(TMyEdit*, bool, bool) override { return true; }
  void InsertTagPair(const std::string& open, const std::string& close, int mode, int caretBack,
                     bool withSelection) override {
    tagPairs.push_back(open + "|" + close + "|" + std::to_string(mode) + "|" +
                       std::to_string(caretBack) + "|" + (withSelection ? "sel" : ""));
  }
  void MoveCaretBy(int dx, int) override { caretMoves.push_back(dx); }
  void InsertColor(const std::string&) override {}

  QTreeWidgetItem* FindRootNodeById(int rootId) const override { return FindRootNode(rootId); }
  QTreeWidgetItem* FindUnitNode(int unitIndex, int rootIndex) const override;
  QTreeWidgetItem* FindRootNode(int rootIndex) const override;
  QTreeWidgetItem* FindFolderNode(int rootIndex, const std::string& folder) const override;
  QTreeWidgetItem* FindLocationNode(int rootIndex, const std::string& folder,
                                    const std::string& subFolder) const override;

  void AddMessage(const std::string& text, const std::string& fileName, int column, int line, int,
                  int) override {
    messages.push_back(text);
    places.push_back(fileName + ":" + std::to_string(line) + ":" + std::to_string(column));
  }
  void ShowSource(const std::string& what, const std::string& text) override {
    sourceTitles.push_back(what);
    sources.push_back(text);
  }
  void ShowMessageList() override { ++messageListShown; }

  // Adds the nodes of the current project (roots, folders, subfolders) to the tree.
  void BuildTree();

  testenv::FakeMainWindow& window;
  TMyEdit* activeEditor = nullptr;
  std::vector<std::string> messages;
  std::vector<std::string> places;    // "file:line:column" of each message
  std::vector<std::string> tagPairs;  // "open|close|mode|caretBack|sel"
  std::vector<int> caretMoves;
  std::vector<std::string> sources;
  std::vector<std::string> sourceTitles;  // what each source shown is
  int messageListShown = 0;

 private:
  const testenv::FakeNode* Child(const testenv::FakeNode* parent, const std::string& text) const;
};

// The path of a node from its root node: "WWW/a/b/file.htm".
std::string NodePath(const testenv::FakeNode& node);
