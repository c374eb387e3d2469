#pragma once
#include <string>

class IMainWindow;
class TProject;
class TMemIniFile;
class TAppOnwer;
class TSysUser;
class TCurrentUser;
class TAllCmd;

// Program-wide variables: the main window, the open project and the settings singletons, owned
// by the main window.
struct TProgramState {
  IMainWindow* MainWindow = nullptr;  // none until the main window exists
  TProject* CurrentProject = nullptr;
  bool FirstRun = true;
  bool OldColorFormat = false;
  bool FileTypesChanged = false;
  std::string FtpFolder;  // the FTP site files, no trailing backslash
  TMemIniFile* LanguageIni = nullptr;
  // Settings singletons, created by the main window (tests create their own).
  TAppOnwer* AppOnwer = nullptr;
  TSysUser* SysUser = nullptr;
  TCurrentUser* CurrentUser = nullptr;
  TAllCmd* AllCmd = nullptr;
};
TProgramState& Program();
