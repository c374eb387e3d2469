#pragma once
// What the Options dialog changes in the main window besides its pages: the page highlighters,
// the view (console, status bar, bar look, bars) and the "FTP servers" list. The main window
// fills these; an empty hook is skipped.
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
};

inline TOptionsViewHooks& OptionsViewHooks() {
  static TOptionsViewHooks hooks;
  return hooks;
}
