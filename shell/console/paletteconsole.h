#pragma once
// The tag palette and the script console: a palette button's script runs in the console, and a
// template's script ("RunScript") is loaded into it and run.
#include <functional>
#include <memory>

class IShellServices;
class QWidget;
class TAllCmd;
class TConsolePanel;
class TMainBars;
class TTagPalette;
struct TConsoleHooks;

class TPaletteConsole {
 public:
  // The console goes on the sheet; hooks are what its scripts reach of the window.
  TPaletteConsole(QWidget& sheet, TMainBars& bars, IShellServices& shell,
                  std::function<TConsoleHooks()> hooks);
  ~TPaletteConsole();

  void BuildTagPalette();
  void FreeTagPalette();
  void TagButtonClick(int commandId);
  void RunConsole();
  TConsolePanel* Console() const { return console_; }
  TTagPalette& TagPalette() const { return *palette_; }

 private:
  IShellServices& shell_;
  std::function<TConsoleHooks()> hooks_;
  TConsolePanel* console_ = nullptr;
  std::unique_ptr<TTagPalette> palette_;
  std::unique_ptr<TAllCmd> allCmd_;
};
