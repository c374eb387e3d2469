#pragma once
// Desktop services behind one replaceable interface: message boxes and questions, opening
// documents, starting programs, help, random numbers. The program installs the Qt/Linux
// implementation at start; tests install a scripted one (tests/support) that answers questions
// from a queue and records what was shown.
#include <string>
#include <string_view>
#include <vector>

class QDialog;
class QPoint;
class QPrinter;

namespace desktop {

// Buttons (combine with |) and results, as the dialogs of the system use them.
enum Button : int {
  mbOK = 1,
  mbCancel = 2,
  mbYes = 4,
  mbNo = 8,
  mbAbort = 16,
  mbRetry = 32,
  mbIgnore = 64,
  mbAll = 128,
  mbYesToAll = 256,
  mbNoToAll = 512,
  mbHelp = 1024,
  // Not buttons: the box opens with Cancel, or No, as its default, for a question whose Enter
  // must change nothing or must not throw away what the user typed.
  mbDefaultCancel = 2048,
  mbDefaultNo = 4096
};
enum Result : int {
  mrNone = 0,
  mrOk = 1,
  mrCancel = 2,
  mrAbort = 3,
  mrRetry = 4,
  mrIgnore = 5,
  mrYes = 6,
  mrNo = 7,
  mrAll = 8,
  mrNoToAll = 9,
  mrYesToAll = 10
};
enum class Icon { None, Information, Warning, Error, Question };

// A standard open or save dialog. The filter is the system's form: "Name|*.a;*.b|Name2|*.c|";
// FilterIndex counts entries from 1. Paths are Windows form.
struct FileDialog {
  std::string Title;
  std::string InitialDir;
  std::string FileName;  // proposed name; the chosen one after a save
  std::string Filter;
  std::string DefaultExt;  // without the dot; added to a chosen name that has no extension
  int FilterIndex = 1;     // the chosen entry after a save
};

// Result codes of OpenDocument and StartProgram, in the shell's convention: success is 32 or
// more; failures are the codes the system's messages know.
enum ShellCode : int {
  scOutOfResources = 0,
  scFileNotFound = 2,
  scPathNotFound = 3,
  scAccessDenied = 5,
  scSharingViolation = 26,
  scGeneralError = 11,
  scNoAssociation = 31,
  scOk = 33
};

class Services {
 public:
  virtual ~Services() = default;
  // Texts are Windows-1251. Returns one of Result.
  virtual int Message(std::string_view text, std::string_view caption, Icon icon, int buttons,
                      int helpContext) = 0;
  // A question whose box opens with its top-left at the desktop point; without a way to place
  // it, as Message.
  virtual int MessageAt(std::string_view text, Icon icon, int buttons, const QPoint& place) {
    (void)place;
    return Message(text, "", icon, buttons, 0);
  }
  // Opens a document (or folder, or URL) with the desktop's handler.
  virtual int OpenDocument(std::string_view fileOrUrl, std::string_view workDir,
                           std::string_view params) = 0;
  // Starts a program with an argument list (never a hand-quoted command line).
  virtual int StartProgram(std::string_view program, const std::vector<std::string>& args,
                           std::string_view workDir) = 0;
  // Help by context number or keyword; true when shown.
  virtual bool ShowHelp(int context) = 0;
  virtual bool ShowHelpKeyword(std::string_view keyword, std::string_view helpFile) = 0;
  // The chosen files in the dialog's order; none when cancelled. With several, every typed name
  // is among them, also one the type filter hides or one that does not exist.
  virtual std::vector<std::string> OpenFiles(const FileDialog& dialog, bool several) = 0;
  // True when a name was chosen (dialog.FileName, dialog.FilterIndex).
  virtual bool SaveFile(FileDialog& dialog) = 0;
  // Colours are 0x00BBGGRR; true on OK.
  virtual bool PickColor(unsigned int& color) = 0;
  // A font chooser opened on a family (Windows-1251); true on OK with the chosen family in it.
  virtual bool PickFont(std::string& family) { return false; }
  // The print dialog for the printer; true on OK.
  virtual bool PrintSetup(QPrinter& printer) = 0;
  // Runs one of the program's own windows modally; its result.
  virtual int RunModal(QDialog& dialog) = 0;
  // A folder chooser with a title, opened on initialDir (Windows form; "" for none); the chosen
  // folder (Windows form), "" when cancelled.
  virtual std::string ChooseFolder(std::string_view title, std::string_view initialDir = {}) {
    return "";
  }
};

Services& Get();
// Installs an implementation (not owned); nullptr restores the default one.
void Set(Services* services);

// Shortcuts through Get().
int MessageDlg(std::string_view text, Icon icon, int buttons, int helpContext = 0);
void ShowMessage(std::string_view text);

}  // namespace desktop
