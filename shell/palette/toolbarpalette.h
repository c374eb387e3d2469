#pragma once
// The tag palette: one tab per package in use, each with a bar of the package's commands, and
// the same commands in one sub-menu per package of the "&Tags" menu. The bars live on the tabs,
// never in the main window's saved layout.
#include <functional>
#include <vector>

class QAction;
class QMenu;
class QTabWidget;
class QToolBar;
class TAllCmd;

class TToolBarPalette {
 public:
  // Runs the command whose id (1-based position in the collection) a button carries.
  using TRunCommand = std::function<void(int commandId)>;

  TToolBarPalette(QToolBar* holder, QMenu* tagsMenu, TRunCommand run);

  // Loads the package list and the packages in use into all and builds tabs, bars and menus.
  void BuildTagPalette(TAllCmd& all);
  // Removes the palette's own tabs, bars, menus and buttons.
  void FreeTagPalette();
  // Runs the command of a button or menu item; ids outside the collection do nothing.
  void TagButtonClick(int commandId);

  QTabWidget* MenuPages() const { return FMenuPages; }
  const std::vector<QToolBar*>& Bars() const { return FBars; }

 private:
  QTabWidget* FMenuPages;
  QMenu* FTagsMenu;
  TRunCommand FRun;
  const TAllCmd* FAll = nullptr;
  std::vector<QToolBar*> FBars;
  std::vector<QMenu*> FMenus;
  std::vector<QAction*> FButtons;
};
