#pragma once
// The Toolbars sub-menu's bar toggles: each command, its bar and the user's main-window value
// that keeps the bar's visibility, in the order of the window's bar list.
#include <vector>

#include "project/settings/mainwindowopt.h"

struct TBarToggle {
  const char* Command;
  const char* Bar;
  bool TMainWindowOpt::*Value;
};

inline const std::vector<TBarToggle>& BarToggles() {
  static const std::vector<TBarToggle> toggles = {
      {"ShowCopmsTBM", "Tags Bar", &TMainWindowOpt::ShowPaletteBar},
      {"ShowFileTBM", "File Bar", &TMainWindowOpt::ShowFileToolsBar},
      {"ShowEditTBM", "Edit Bar", &TMainWindowOpt::ShowEditToolsBar},
      {"ShowProjectTBM", "Project Bar", &TMainWindowOpt::ShowProjectToolsBar},
      {"ShowRunTBM", "Browse Bar", &TMainWindowOpt::ShowBrowseToolsBar},
      {"ShowRunTBM2", "Run Bar", &TMainWindowOpt::ShowRunBar},
      {"ShowChannelTBM", "Channel", &TMainWindowOpt::ShowChannelBar},
      {"ShowFormatTBM", "Format", &TMainWindowOpt::ShowFormatBar},
      {"ShowToolsTBM", "Tools", &TMainWindowOpt::ShowToolsBar},
      {"ShowHelpTBM", "Help", &TMainWindowOpt::ShowHelpBar},
      {"ViewTBM", "View", &TMainWindowOpt::ShowViewBar},
  };
  return toggles;
}
