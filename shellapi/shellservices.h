#pragma once
// What the dialogs of the other subsystems call of the main window: the page services, the
// project tree look-ups, the message list and the source view. The main window registers itself
// here; dialogs register the launchers that the main window's commands call.
#include <functional>
#include <map>
#include <string>

#include "shellapi/myedit.h"

class QTreeWidgetItem;
class TProjectRoot;
class TDir;
class TUnit;

// Where a dialog started from the project tree puts its result.
struct TLaunchPlace {
  TProjectRoot* Root = nullptr;
  TDir* Dir = nullptr;
  std::string SubDir;
  TUnit* Unit = nullptr;  // the file of a file node
  std::string Text;       // a text handed to the window (the source view's; the text clips
                          // window's "show" or "close"; the picture dialog's file)
  std::string What;       // the source view's: what the text is (a file, a tool's name)
};

class IShellServices {
 public:
  virtual ~IShellServices() = default;

  // Pages.
  virtual int PageCount() const = 0;
  virtual TMyEdit* PageEditor(int index) const = 0;
  virtual TMyEdit* ActiveEditor() const = 0;
  virtual TMyEdit* EditorOfUnit(const TUnit& unit) const = 0;
  virtual void OpenDocument(const std::string& fileName) = 0;
  virtual bool OpenFilePage(const std::string& fileName, int unitIndex, int rootIndex) = 0;
  // asTemp: for a browser, to a temporary file (untitled) or the page's shown copy; the page's
  // file is written only without it.
  virtual bool SaveEditor(TMyEdit* editor, bool asTemp) = 0;
  virtual bool SaveEditorAs() = 0;
  virtual bool ClosePage(TMyEdit* editor, bool ask, bool discard) = 0;
  // Mode 0: the opening tag only; 1: a pair around a selection, else the opening tag; 2: a pair.
  virtual void InsertTagPair(const std::string& openTag, const std::string& closeTag, int mode,
                             int caretBack, bool withSelection) = 0;
  virtual void MoveCaretBy(int dx, int dy) = 0;
  // The colour dialog: with a tag, a FONT pair of the chosen colour around the selection;
  // without, the chosen "#RRGGBB" in place of the selected colour.
  virtual void InsertColor(const std::string& tag) = 0;

  // Project tree look-ups; nullptr when there is no such node. A node is the tree's
  // IProjectTree::Node, so dialogs add their nodes under it through Program().MainWindow.
  virtual QTreeWidgetItem* FindRootNodeById(int rootId) const = 0;
  virtual QTreeWidgetItem* FindUnitNode(int unitIndex, int rootIndex) const = 0;
  virtual QTreeWidgetItem* FindRootNode(int rootIndex) const = 0;
  virtual QTreeWidgetItem* FindFolderNode(int rootIndex, const std::string& folder) const = 0;
  virtual QTreeWidgetItem* FindLocationNode(int rootIndex, const std::string& folder,
                                            const std::string& subFolder) const = 0;

  // Message list; a line with a place opens it on a double click.
  virtual void AddMessage(const std::string& text, const std::string& fileName, int column,
                          int line, int unitIndex, int rootIndex) = 0;
  // Shows a text in the source-view window, titled with what it is (a file, a tool's name); a
  // file's bytes show in the encoding a page would read them in.
  virtual void ShowSource(const std::string& what, const std::string& text) = 0;

  // Find and replace: saving every page (project files only), reloading a page from its file,
  // showing the message list.
  virtual bool SaveAllPages(bool /*projectFilesOnly*/) { return true; }
  virtual bool ReloadPage(TMyEdit* /*editor*/) { return false; }
  virtual void ShowMessageList() {}
};

// The main window while it exists.
inline IShellServices*& Shell() {
  static IShellServices* services = nullptr;
  return services;
}

// Launchers of the dialogs that the main window's commands open, registered by name by the
// dialogs' subsystems. A launcher shows its window modally and returns the modal result.
// The text clips window, which lives on, registers "TextClips" (Text "show" or "close") and
// "TextClipsInsert" (an item of its lists dropped on a page inserts it).
using TLauncher = std::function<int(const TLaunchPlace&)>;
inline std::map<std::string, TLauncher>& Launchers() {
  static std::map<std::string, TLauncher> launchers;
  return launchers;
}

// Runs the launcher registered under the name; `absent` when none is.
inline int RunLauncher(const std::string& name, const TLaunchPlace& place = {}, int absent = 0) {
  auto it = Launchers().find(name);
  return it == Launchers().end() ? absent : it->second(place);
}
