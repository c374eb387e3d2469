#pragma once
// A command of the main window as the program defines it: its id (the component name by which
// the language file and the bars know it), its menu, texts, short cut, picture, the rule that
// enables it and the dialog it waits for. The window that offers the command binds its handler.
#include <string>
#include <utility>

enum class TEnableRule {
  Always,
  Page,            // a page is open
  Project,         // a project is open
  PageAndProject,  // a page and a project are open
  TwoPages,        // more than one page is open
  ProjectPlace,    // a project is open and the tree menu's node is no mirror root
};

struct TCommandDef {
  TCommandDef(std::string id, std::string menu, std::string caption, std::string hint,
              std::string shortcut, int image, TEnableRule rule = TEnableRule::Always,
              std::string launcher = "", bool checkable = false)
      : Id(std::move(id)),
        Menu(std::move(menu)),
        Caption(std::move(caption)),
        Hint(std::move(hint)),
        Shortcut(std::move(shortcut)),
        Image(image),
        Rule(rule),
        Launcher(std::move(launcher)),
        Checkable(checkable) {}

  std::string Id;
  std::string Menu;  // menu path, "File" or "File/Open &Recent Files"; empty: popups and bars only
  std::string Caption;
  std::string Hint;
  std::string Shortcut;  // in portable text, "Shift+Ctrl+S"; empty: none
  int Image;             // command picture, -1 none
  TEnableRule Rule;
  std::string Launcher;  // the dialog this command opens; disabled while none is registered
  bool Checkable;
};
