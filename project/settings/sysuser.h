#pragma once
// Settings of the Windows account: companion browser and editor paths, FTP transfer settings,
// preprocessing and upload options, local web server, tip of the day, and the recent project and
// file lists. Stored under the user's "\Software\Quorvane\Brindlepress\BPX4".
#include <string>
#include <string_view>
#include <vector>

#include "platform/time/datetime.h"
#include "project/settings/windowopt.h"

class TSysUser {
 public:
  // Reads all three keys, then refreshes the recent menus.
  void LoadFromRegistry();
  // False (after a message) when the store cannot be written.
  bool SaveToRegistry() const;
  // Puts the name at the top of the recent projects (".bpj") or files, then refreshes the menus.
  void AddRecentFile(const std::string& fileName);
  // A file moved or renamed: its entries in the recent lists take the new name, then the menus
  // are refreshed.
  void RenameRecentFile(const std::string& from, const std::string& to);
  // Refills the main window's recent lists (nothing without a main window).
  void UpdateRecentMenus() const;

  bool operator==(const TSysUser&) const = default;

  TWindowOpt MainPlacement;     // carrier for the main window and three dialogs
  TWindowOpt PreviewPlacement;  // the browser preview window
  std::string NCPath;
  std::string IEPath;
  bool IEint = false;
  std::string OB1Path;
  std::string OB2Path;
  std::string GE1Path;
  std::string GE2Path;
  std::string Util1Path;
  std::string Util2Path;
  int BufSz = 8192;
  bool FTPpassive = true;
  int RecentProjectLimit = 16;
  int RecentFileLimit = 32;
  std::vector<std::string> RecentProjects;  // most recent first
  std::vector<std::string> RecentFiles;
  bool FastWeb = false;
  bool Backups = true;
  int PreProcess = 0;    // 0 off, 1 while uploading, 2 always
  int CompressHTML = 0;  // 1: reduce HTML on upload
  bool StoreSettings = true;
  int TODMode = 0;  // 0 always, 1 once a day, 2 never
  TDateTime TODDate = 0;
  double FTPSpeed = 0;
  bool Style4041 = false;
  bool StoreMainMenu = false;
  std::string LocalUrl = "http://localhost/";
  std::string LocalBaseDir = DefaultLocalBaseDir();  // the local web server's folder

  // The folder a local web server serves from the user's home: "~/public_html/".
  static std::string DefaultLocalBaseDir();
};
