#pragma once
// The main window's start-up order (creation, first showing, the start timer), the close
// question, shutdown, and the check for files changed by other programs. It keeps the settings
// objects of the run and the tag palette with the script console.
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "shell/startwin/typingwatch.h"

class IShellServices;
class QMainWindow;
class TAppOnwer;
class TCommandItems;
class TCommandRegistry;
class TCurrentUser;
class TEditorPages;
class TMainBars;
class TMainViews;
class TMemIniFile;
class TPaletteConsole;
class TProjectSession;
class TSysUser;
struct TConsoleHooks;
struct TMainLayout;

class TWindowLife {
 public:
  struct TParts {
    QMainWindow& Window;
    IShellServices& Shell;
    TMainLayout& Layout;
    TMainBars& Bars;
    TCommandRegistry& Commands;
    TCommandItems& Items;
    TEditorPages& Pages;
    TProjectSession& Session;
    TMainViews& Views;
    std::function<void(const std::vector<std::string>&)> SetFtpServers;
    std::function<TConsoleHooks()> ConsoleHooks;
  };
  // The arguments are opened by the start timer.
  TWindowLife(TParts parts, std::unique_ptr<TMemIniFile> languageIni,
              std::vector<std::string> arguments);
  ~TWindowLife();

  // The settings are read and the palette built.
  void FormCreate();
  // The window is to show: the first time, its stored placement is restored first.
  void Showing();
  // The window showed: the first time, the user's profile and views are applied.
  void Shown();
  void FormShow();
  // The window painted: the first time, the windows of the start timer's tick are built while it
  // waits.
  void Painted();
  // Before the native window exists, so that the window system puts the frame where it was.
  void RestorePlacement();
  void Timer1Timer();
  bool StartDone() const { return startDone_; }
  // The close question: true when the window may close.
  bool FormCloseQuery();
  void FormClose();
  void AppEventsActivate();
  void AppEventsDeactivate();
  void StopTimer() { timer_.stop(); }
  TPaletteConsole& Palette() const { return *palette_; }

  bool SuppressActivation = true;
  // The name the login window took; empty when no login was asked.
  std::string LoginName;

 private:
  void TakeOverEarlierVersion();
  void LoadUserProfile();
  void HideEmptyBarsAtFirstStart();
  void ReportRestoredBars();
  void ApplyViewState();
  void RunStartAction();
  void ShowTipsByMode();
  bool TipsDue() const;
  void PrepareStartWindows();
  void SaveBarLayout();
  void SaveProfiles();
  void Quitting();

  TParts p_;
  std::unique_ptr<TMemIniFile> languageIni_;
  std::vector<std::string> arguments_;
  std::unique_ptr<TAppOnwer> appOwner_;
  std::unique_ptr<TAppOnwer> loadedOwner_;  // the owner settings as read at start
  std::unique_ptr<TSysUser> sysUser_;
  std::unique_ptr<TCurrentUser> currentUser_;
  std::unique_ptr<TPaletteConsole> palette_;
  QTimer timer_;
  TTypingWatch typing_;   // holds the keys from the first showing to the tips
  int splashTicks_ = 10;  // start-timer ticks left before the splash closes
  bool placementRestored_ = false;
  bool shown_ = false;
  bool painted_ = false;
  bool ticked_ = false;
  bool startDone_ = false;
  bool loginRefused_ = false;
  bool closed_ = false;
};
