#pragma once
// One run of the script console: its lines evaluated in order against the page active when the
// run starts, and the command word of each line carried out.
#include <functional>
#include <string>
#include <vector>

class IShellServices;

// What the main window does for the words whose commands it owns.
struct TConsoleHooks {
  std::function<void()> SaveAll;
  std::function<void()> CloseAll;
  std::function<void()> PrintFile;
  std::function<void()> Exit;  // closes the main window
  std::function<void(const std::string& text)> FindText;
  // A "seltext" word other than "all", "deselect" and "delete": the Edit and Format menus' text
  // commands.
  std::function<void(const std::string& word)> SelText;
  // The folder of the open project and of the page's root ("" without).
  std::function<std::string()> ProjectPath;
  std::function<std::string()> RootPath;
};

// The launcher that a "masters" word opens, and the tag it hands over ("" for none); false for
// an unknown word.
bool MasterOfWord(const std::string& word, std::string& launcher, std::string& tag);

// Splits the opening tag's parameters and builds the closing tag of a "maketag" statement.
struct TMadeTag {
  int Mode = 0;
  int CaretBack = 0;
  std::string CloseTag;
};
TMadeTag MakeTag(const std::string& openTag, const std::string& params);

// True for a file name that no script may write or open.
bool ForbiddenScriptFile(const std::string& fileName);

// The lines of a script text (CR LF or LF separated).
std::vector<std::string> ScriptLines(const std::string& text);
// Where a script came from: typed in the console by the user, or brought by a template, a
// project or a tag package (also once loaded into the console), which asks before each deed
// beyond its page (see scriptreach.h).
enum class TScriptOrigin { Console, Package };

// Runs the lines; nothing without an active page.
void RunConsoleLines(IShellServices& shell, const TConsoleHooks& hooks,
                     const std::vector<std::string>& lines, TScriptOrigin origin);
