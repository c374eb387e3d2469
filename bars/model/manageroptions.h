#pragma once
// The switches of a bar manager that only store a value: the bars, menus, hints and the
// customizing form read them when they act.
#include <string>

#include "bars/model/types.h"

class TbxBarManagerOptions {
 public:
  // Menus.
  bool MenusShowRecentItemsFirst = true;
  bool ShowFullMenusAfterDelay = true;
  TbxBarMenuAnimations MenuAnimations = maNone;
  bool UseF10ForMenu = true;
  // Recent use: the percentage clamps to 100; the threshold is 0 at 100, else the smallest
  // n >= 1 with n * (100 - P) div 100 > 0.
  int MostRecentItemsPercents() const { return mostRecentItemsPercents_; }
  void SetMostRecentItemsPercents(int value);
  int RecentThreshold() const { return recentThreshold_; }

  // Customizing and resets.
  bool AllowReset = true;
  bool UseFullReset = false;
  bool CanCustomize = true;
  // The customizing form's Help button opens this context unless it is 0.
  int HelpContext = 0;
  // The layout is read when the design is loaded and written when the manager goes with its
  // form: under RegistryPath, then in IniFileName.
  bool StoreInRegistry = false;
  std::string RegistryPath;
  bool StoreInIniFile = false;
  std::string IniFileName;

  // Hints.
  bool ShowHint = true;
  bool ShowShortCutInHint = false;
  bool ShowHintForDisabledItems = true;

  // The main form's manager also takes the menu keys and short cuts of other forms that have no
  // manager of their own.
  bool AllowCallFromAnotherForm = false;
  // MDI parents: the active child's main menu is merged while the child is maximized, or while
  // it is active with AlwaysMerge.
  bool AlwaysMerge = false;
  // Menu glyphs grow with their menu's glyph area.
  bool StretchGlyphs = true;
  // Leaving an editor other than with Escape commits its text.
  bool AlwaysSaveText = false;
  // A negative time is refused.
  int WaitForDockingTime() const { return waitForDockingTime_; }
  void SetWaitForDockingTime(int value);

 private:
  int mostRecentItemsPercents_ = 95;
  int recentThreshold_ = 20;
  int waitForDockingTime_ = 21;
};
