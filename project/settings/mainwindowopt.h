#pragma once
// The user's main-window layout: which bars and panes are shown, two pane sizes and ten reserved
// toolbar coordinates; 29 values stored as one profile value "MainWindowOpt".
#include <string>
#include <string_view>

class TMemIniFile;

class TMainWindowOpt {
 public:
  static constexpr int kValueCount = 29;

  // Copies values 1 to 23 (ToolbarALeft .. ShowRunBar).
  void Assign(const TMainWindowOpt& source);
  void LoadFromIni(const TMemIniFile& ini, std::string_view section);
  // Takes the pane width (when above 2) and the picture panel height from the main window first.
  void SaveToIni(TMemIniFile& ini, std::string_view section);
  // The values in stored order, each followed by the character 127.
  std::string StoredForm() const;
  void SetStoredForm(std::string_view text);

  bool operator==(const TMainWindowOpt&) const = default;

  // Reserved toolbar coordinates (1 to 10): carried only.
  int ToolbarALeft = 142, ToolbarBLeft = 142, ToolbarCLeft = 11, ToolbarDLeft = 11,
      ToolbarELeft = 254;
  int ToolbarATop = 2, ToolbarBTop = 29, ToolbarCTop = 2, ToolbarDTop = 29, ToolbarETop = 2;
  bool ShowProjectToolsBar = true;  // 11
  bool ShowBrowseToolsBar = true;   // 12
  bool ShowFileToolsBar = true;     // 13
  bool ShowEditToolsBar = true;     // 14
  bool ShowDebugWindow = false;     // 15
  bool ShowStatusBar = true;        // 16
  bool ShowImagePreview = false;    // 17
  int NavPaneWidth = 160;           // 18
  int ImagePanelHeight = 90;        // 19
  bool XPLook = true;               // 20
  bool ShowPaletteBar = true;       // 21
  bool ShowClipsWindow = false;     // 22
  bool ShowRunBar = false;          // 23
  bool ShowChannelBar = true;       // 24
  bool SwapFileTabs = false;        // 25
  bool ShowFormatBar = true;        // 26
  bool ShowToolsBar = true;         // 27
  bool ShowHelpBar = true;          // 28
  bool ShowViewBar = true;          // 29
};
