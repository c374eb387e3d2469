#pragma once
// What the Options dialog changes in the main window besides its pages: the page highlighters,
// the view (status bar, bar look, bars), the "FTP servers" list, the tag palette and AutoText. The
// main window fills these; an empty hook is skipped.
#include <functional>
#include <string>
#include <vector>

class TCodeCustomHighlighter;
class TMainWindowOpt;

struct TOptionsViewHooks {
  // The main window's highlighter of a language row (0 HTML .. 9 Pascal); nullptr for none.
  std::function<TCodeCustomHighlighter*(int language)> Highlighter;
  std::function<void(const TMainWindowOpt&)> ApplyView;
  // The names shown in the "FTP servers" list.
  std::function<void(const std::vector<std::string>&)> SetFtpServers;
  // Frees and rebuilds the tag palette from the package list.
  std::function<void()> RebuildTagPalette;
  // Sets up AutoText again for the active page.
  std::function<void()> SetupActiveAutoText;
};

inline TOptionsViewHooks& OptionsViewHooks() {
  static TOptionsViewHooks hooks;
  return hooks;
}
