#pragma once
// The tag palette: MenuPages, one sheet per package in use, stands on the "Tags Palette" bar
// through a control container item that takes the rest of the bar's row. Each sheet holds a bar
// dock control with the package's bar of buttons; the same buttons are linked in one sub-menu
// per package of the "&Tags" menu. The palette's bars are the manager's last bars; they are
// freed before the manager's layout is saved, so they never enter it.
#include <functional>
#include <vector>

class QTabWidget;
class TAllCmd;
class TbxBar;
class TbxBarControlContainerItem;
class TbxBarItem;
class TbxBarManager;
class TCustombxBarSubItem;

class TTagPalette {
 public:
  // Runs the command whose id (1-based position in the collection) a button carries.
  using TRunCommand = std::function<void(int commandId)>;

  // Makes MenuPages and the container item "BarContainer" (aligned iaClient) holding it, linked
  // on holder; both belong to the manager's form.
  TTagPalette(TbxBarManager& manager, TbxBar& holder, TCustombxBarSubItem& tagsMenu,
              TRunCommand run);

  // Loads the package list and the packages in use into all and builds sheets, docks, bars,
  // buttons and menus.
  void BuildTagPalette(TAllCmd& all);
  // Frees the palette's sheets with their docks, its bars, menus and buttons; MenuPages is a
  // fresh empty widget in the same colours afterwards.
  void FreeTagPalette();
  // Runs the command of a button or menu item; ids outside the collection do nothing.
  void TagButtonClick(int commandId);
  // The buttons and sub-menus act on the active page: without one they are disabled.
  void SetCommandsEnabled(bool enabled);

  QTabWidget* MenuPages() const { return FMenuPages; }
  TbxBarControlContainerItem* Container() const { return FContainer; }
  const std::vector<TbxBar*>& Bars() const { return FBars; }

 private:
  void BuildPackage(int package, int first, int count);

  TbxBarManager& FManager;
  TCustombxBarSubItem& FTagsMenu;
  TRunCommand FRun;
  QTabWidget* FMenuPages;
  TbxBarControlContainerItem* FContainer;
  const TAllCmd* FAll = nullptr;
  std::vector<TbxBar*> FBars;
  std::vector<TbxBarItem*> FItems;
};
