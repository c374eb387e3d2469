#pragma once
// The main window's bar design, built from the command tables alone (a bar reset reads it
// again): the command pictures as the manager's images (small and large), a button per command
// named by its id showing its picture, a sub item per menu, the main menu and the
// toolbars in the table's order with their first-start places, the popup menus, and the lists
// and combos the window fills at run time. Only bars with buttons show at the first start.
#include <string>

#include "platform/keys/shortcut.h"

class TbxBarManager;

void BuildCommandDesign(TbxBarManager& manager);
// "Shift+Ctrl+S" as a 16-bit short cut; 0 for none.
TShortCut CommandShortCut(const std::string& text);

// Names of the design's objects that the window reaches.
inline constexpr char kMainMenuBar[] = "Main Menu";
inline constexpr char kEditorModeBox[] = "HLComboDX";
inline constexpr char kPagesPopup[] = "PagesPopup";
inline constexpr char kTreePopup[] = "TreePopup";
inline constexpr char kEditPopup[] = "EditPopup";
inline constexpr char kFtpServersList[] = "FTPListM";
inline constexpr char kRecentProjectsList[] = "RescentProjectItems";
inline constexpr char kRecentFilesList[] = "RescentFileItems";
inline constexpr char kBackgroundBox[] = "BGColorBox";
inline constexpr char kForegroundBox[] = "FGColorBox";
inline constexpr char kFontBox[] = "EFSMFontBox";
