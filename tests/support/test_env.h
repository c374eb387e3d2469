#pragma once
// Test environment: every test program runs with HOME and the XDG folders in a fresh temporary
// folder, Qt on the offscreen platform, and a scripted desktop that answers questions from a queue.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/desktop/desktop.h"

namespace testenv {

// HOME, the XDG folders and TMPDIR in the program's temporary folder; Qt offscreen unless the
// caller chose a platform. Runs before the application object is made.
void IsolateFolders();
// The temporary folder of this test program (native path, UTF-8, no trailing "/").
const std::string& Root();
// A fresh, empty folder below Root() for one test; Windows-form path with a trailing "\".
std::string FreshDir(const std::string& name);
// Windows-form path of a native one.
std::string Win(const std::string& nativePath);
// The bytes of a file (Windows-form path); a failed read fails the test and gives "".
std::string Slurp(const std::string& path);

// Runs the event loop for `ms` milliseconds: long enough for what must not come.
void Wait(int ms);
// Runs the event loop until `done` or 10 seconds have passed; whether `done` came.
bool WaitFor(const std::function<bool()>& done);

struct ShownMessage {
  std::string text;  // Windows-1251
  std::string caption;
  desktop::Icon icon;
  int buttons;
  int placeX = -1;  // where a placed question opened
  int placeY = -1;
};

class ScriptedDesktop : public desktop::Services {
 public:
  std::deque<int> answers;  // results handed out in order; without one the box's default: Cancel
                            // with mbDefaultCancel, No with mbDefaultNo, else OK, Yes, Cancel
  std::vector<ShownMessage> shown;
  std::vector<std::string> opened;
  std::vector<std::vector<std::string>> started;  // program, then its arguments
  int openResult = desktop::scOk;
  int startResult = desktop::scOk;
  std::vector<int> helpShown;
  std::vector<std::string> helpKeywords;
  // Standard dialogs: each answer is taken in order; without one the dialog is cancelled.
  std::deque<std::vector<std::string>> fileAnswers;  // open: the chosen files; save: one name
  std::vector<desktop::FileDialog> fileDialogs;      // as each dialog was set up
  std::deque<unsigned int> colorAnswers;
  std::deque<std::string> fontAnswers;  // font choosers; without one it is cancelled
  std::vector<std::string> fontStarts;  // the family each chooser opened on
  std::deque<bool> printAnswers;
  // A print dialog answered OK prints to the next of these files (native paths), when one is
  // queued.
  std::deque<std::string> printFiles;
  // Our own modal windows: each runs the next handler on the window; without one it is
  // rejected.
  std::deque<std::function<int(QDialog&)>> modalAnswers;
  std::deque<std::string> folderAnswers;  // folder choosers; without one it is cancelled
  std::vector<std::string> folderTitles;
  std::vector<std::string> folderStarts;  // the folder each chooser opened on

  int Message(std::string_view text, std::string_view caption, desktop::Icon icon, int buttons,
              int helpContext) override;
  int MessageAt(std::string_view text, desktop::Icon icon, int buttons,
                const QPoint& place) override;
  int OpenDocument(std::string_view fileOrUrl, std::string_view workDir,
                   std::string_view params) override;
  int StartProgram(std::string_view program, const std::vector<std::string>& args,
                   std::string_view workDir) override;
  bool ShowHelp(int context) override;
  bool ShowHelpKeyword(std::string_view keyword, std::string_view helpFile) override;
  std::vector<std::string> OpenFiles(const desktop::FileDialog& dialog, bool several) override;
  bool SaveFile(desktop::FileDialog& dialog) override;
  bool PickColor(unsigned int& color) override;
  bool PickFont(std::string& family) override;
  bool PrintSetup(QPrinter& printer) override;
  int RunModal(QDialog& dialog) override;
  std::string ChooseFolder(std::string_view title, std::string_view initialDir) override;
  void Clear();
};

// The scripted desktop installed for every test (cleared before each test).
ScriptedDesktop& Desktop();

}  // namespace testenv
