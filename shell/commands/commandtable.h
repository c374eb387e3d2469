#pragma once
// The main window's commands as one table: each command's id (the item's object name), menu,
// caption, hint, short-cut, picture, handler and enable rule. The table builds the menu bar, the
// toolbars and the popup menus; a bar framework can host the same actions later.
#include <QKeySequence>
#include <functional>
#include <map>
#include <string>
#include <vector>

class QAction;
class QMenu;
class QToolBar;
class QComboBox;
class TMainForm;

enum class TEnableRule {
  Always,
  Page,     // a page is open
  Project,  // a project is open
  PageAndProject,  // a page and a project are open
  TwoPages,  // more than one page is open
};

struct TCommand {
  TCommand(std::string id, std::string menu, std::string caption, std::string hint,
           QKeySequence shortcut, int image, std::function<void(TMainForm&)> handler,
           TEnableRule rule = TEnableRule::Always, std::string launcher = "",
           bool checkable = false)
      : Id(std::move(id)), Menu(std::move(menu)), Caption(std::move(caption)),
        Hint(std::move(hint)), Shortcut(std::move(shortcut)), Image(image),
        Handler(std::move(handler)), Rule(rule), Launcher(std::move(launcher)),
        Checkable(checkable) {}

  std::string Id;
  std::string Menu;  // menu path, "File" or "File/Open &Recent Files"; empty: popups only
  std::string Caption;
  std::string Hint;
  QKeySequence Shortcut;
  int Image;  // command picture, -1 none
  std::function<void(TMainForm&)> Handler;
  TEnableRule Rule;
  std::string Launcher;  // the dialog this command opens; disabled while none is registered
  bool Checkable;
};

// A toolbar: object name, caption and the command ids it shows ("HLComboDX" is the editor-mode
// box).
struct TBarDef {
  std::string Name;
  std::string Caption;
  std::vector<std::string> Items;
  bool Left = false;      // docked left
  bool WholeRow = false;  // alone on its row of the top dock
};

struct TMenuDef {
  std::string Path;
  std::string Caption;
  std::string Id;
};

const std::vector<TCommand>& CommandTable();
const std::vector<TMenuDef>& MenuTable();
const std::vector<TBarDef>& BarTable();
// Popup menus: the page tabs, the project tree and the editor. Items are command ids, "-" for a
// separator, or the id of a sub-menu.
const std::vector<std::string>& PagesPopupItems();
const std::vector<std::string>& TreePopupItems();
const std::vector<std::string>& EditPopupItems();
struct TPopupSubmenu {
  std::string Id;
  std::string Caption;
  std::vector<std::string> Items;
};
const std::vector<TPopupSubmenu>& PopupSubmenus();
// The "Editor Mode:" box's items.
const std::vector<std::string>& EditorModeItems();

// The menus, toolbars and popups built from the tables for one main window.
class TCommandTable {
 public:
  explicit TCommandTable(TMainForm& form);
  QAction* Action(const std::string& id) const;
  QMenu* Menu(const std::string& path) const;
  QToolBar* Bar(const std::string& name) const;
  // The first-start rows of the top dock: a whole-row bar alone, the others in table order on
  // rows that hold their buttons at the given width.
  void ArrangeTopRows(TMainForm& form, int width) const;
  QComboBox* EditorModeBox() const { return modeBox_; }
  QMenu* PagesPopup() const { return pagesPopup_; }
  QMenu* TreePopup() const { return treePopup_; }
  QMenu* EditPopup() const { return editPopup_; }
  // Runs every enable rule; the recent lists' menus are enabled while they have entries.
  void UpdateStates(int pages, bool projectOpen, bool recentProjects, bool recentFiles);
  // The rule a command waits for: "" when it has no launcher or the launcher is registered.
  static std::string MissingLauncher(const TCommand& command);

 private:
  void BuildMenus(TMainForm& form);
  void BuildBars(TMainForm& form);
  QMenu* BuildPopup(TMainForm& form, const std::vector<std::string>& items);

  std::map<std::string, QAction*> actions_;
  std::map<std::string, QMenu*> menus_;
  std::map<std::string, QToolBar*> bars_;
  QComboBox* modeBox_ = nullptr;
  QMenu* pagesPopup_ = nullptr;
  QMenu* treePopup_ = nullptr;
  QMenu* editPopup_ = nullptr;
};
