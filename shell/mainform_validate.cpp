// HTML validation of the active page: the validator's report becomes lines of the message list.
#include <QApplication>
#include <QListWidget>
#include <QTabWidget>
#include <fstream>

#include "platform/desktop.h"
#include "platform/files.h"
#include "platform/wintext.h"
#include "project/programstate.h"
#include "project/settings/currentuser.h"
#include "shell/mainform.h"
#include "shell/messages/debugreport.h"
#include "shell/messages/validator.h"

namespace {

// Binary mode keeps the carriage return of CRLF files, so it is cut by hand: "abc\r\n" and "abc\n"
// both give "abc". A file that cannot be opened gives an empty list, not an error.
std::vector<std::string> ReadReport(const std::string& nativePath) {
  std::vector<std::string> lines;
  std::ifstream in(nativePath, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// Per user: the installation folder may be read-only.
std::string ValidatorReportPath() { return files::UserDataDir() + "debug.dat"; }

}  // namespace

void TMainForm::ValidateMClick() {
  TMyEdit* editor = ActiveEditor();
  if (!editor || (editor->Lines().Count() <= 1 && editor->Lines().Get(0).empty())) return;
  // The validator is given a file name, so unsaved text must reach the disk first. A page without
  // a name has to get one, and a cancelled or failed save ends the command.
  if (editor->Modified()) {
    if (editor->FileName().empty() && !SaveEditorAs()) return;
    if (!SaveEditor(editor, true)) return;
  }
  const bool strict = FCurrentUser && FCurrentUser->SyntaxOpt.StrictChk;
  const std::string report = files::ToNative(ValidatorReportPath(), files::Access::Write);
  // Removes the previous report, so a run that writes nothing cannot have old messages read as its
  // own.
  std::remove(report.c_str());
  std::vector<std::string> arguments = {"-e", "-raw"};
  if (!strict) arguments.insert(arguments.end(), {"--show-warnings", "false"});
  arguments.insert(arguments.end(), {"-f", report, files::ToNative(editor->FileName())});

  QApplication::setOverrideCursor(Qt::WaitCursor);
  std::string error;
  const bool ran =
      RunValidator(files::ProgramDir() + "debug.exe", arguments, FValidateTimeoutMs, &error);
  std::vector<TDebugReportLine> found;
  // Parsing can fill error too, so the test further down covers both a failed run and a bad
  // report.
  if (ran) found = ParseDebugReport(ReadReport(report), &error);
  // Restored before any box appears, so that the user does not answer it under a wait cursor.
  QApplication::restoreOverrideCursor();

  for (const TDebugReportLine& entry : found)
    AddMessage(entry.Text, editor->FileName(), entry.Column, entry.Line, -1, -1);
  if (!error.empty()) desktop::MessageDlg(error, desktop::Icon::Error, desktop::mbOK);
  // The last entry decides: a nonzero line or column brings up the list. If it stands at 0, 0, the
  // list is not brought up, and without an error the success text appears.
  if (!found.empty() && (found.back().Line != 0 || found.back().Column != 0)) {
    ShowMessageList();
  } else if (error.empty()) {
    desktop::ShowMessage(strict ? "Ошибок и замечаний не было обнаружено."_w
                                : "Ошибок не обнаружено."_w);
  }
}
