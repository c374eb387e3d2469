/*
 * Passes requests to open documents, start programs or show help to the installed desktop
 * services. For opening and starting, the result code becomes a success flag, with a message box
 * on failure. The public routines choose the working folder, arguments and message language; one
 * helper judges the codes of opening, another those of starting. Each helper has its own choice of
 * texts, so the same code can read differently in the two cases.
 */
#include "platform/desktop/launch.h"

#include "platform/desktop/desktop.h"
#include "platform/files/files.h"
#include "platform/text/wintext.h"

bool ShowHelpKeyword(std::string_view keyword, std::string_view helpFile) {
  return desktop::Get().ShowHelpKeyword(keyword, helpFile);
}

namespace {

enum class Language { Russian, English };

// The Russian text is held in the Windows-1251 that Message expects; the English one is plain
// ASCII, which reads the same there.
struct ShellMessage {
  std::string russian;
  const char* english;
};

// A function-local static lives from its first use to the program's end, so the references and
// pointers handed out stay valid.
const ShellMessage& OutOfResources() {
  static const ShellMessage m{"Надостаточно системных ресурсов"_w, "Out of system resources"};
  return m;
}
const ShellMessage& FileNotFound() {
  static const ShellMessage m{"Файл не найден"_w, "File not found"};
  return m;
}
const ShellMessage& PathNotFound() {
  static const ShellMessage m{"Путь не найден"_w, "Path not found"};
  return m;
}
const ShellMessage& SharingError() {
  static const ShellMessage m{"Ошибка совместного доступа: файл занят другой программой"_w,
                              "Access error: file is used by another application"};
  return m;
}
const ShellMessage& SystemError() {
  static const ShellMessage m{"Общая ошибка системы"_w, "System error"};
  return m;
}

// The shell's "open" names only these failures; others pass silently.
const ShellMessage* ShellOpenMessage(int code) {
  switch (code) {
    case desktop::scFileNotFound:
      return &FileNotFound();
    // Denied access (5) shares the sharing violation's text here, while ProgramStartMessage gives
    // it the general error.
    case desktop::scAccessDenied:
    case desktop::scSharingViolation:
      return &SharingError();
    case desktop::scGeneralError:
      return &SystemError();
    default:
      return nullptr;
  }
}

// Returns a reference, since each code has a text: one not listed, such as 5 or 31, gives the
// general system error.
const ShellMessage& ProgramStartMessage(int code) {
  switch (code) {
    case desktop::scOutOfResources:
      return OutOfResources();
    case desktop::scFileNotFound:
      return FileNotFound();
    case desktop::scPathNotFound:
      return PathNotFound();
    case desktop::scSharingViolation:
      return SharingError();
    default:
      return SystemError();
  }
}

void Show(const ShellMessage& message, Language language) {
  if (language == Language::Russian)
    desktop::MessageDlg(message.russian, desktop::Icon::Error, desktop::mbOK);
  else
    desktop::Get().Message(message.english, "Error", desktop::Icon::Error, desktop::mbOK, 0);
}

bool ReportShellOpen(int code, Language language) {
  if (code >= 32) return true;
  // A code without a text, such as 31 for no association, shows nothing, but the caller still gets
  // false.
  if (const ShellMessage* message = ShellOpenMessage(code)) Show(*message, language);
  return false;
}

bool RunProgram(std::string_view program, const std::vector<std::string>& args,
                std::string_view workDir, Language language) {
  int code = desktop::Get().StartProgram(program, args, workDir);
  if (code > 32) return true;
  Show(ProgramStartMessage(code), language);
  return false;
}

}  // namespace

bool ShellOpenFile(std::string_view file) {
  return ReportShellOpen(desktop::Get().OpenDocument(file, files::HomeDir(), ""),
                         Language::Russian);
}

bool ShellOpenWithParams(std::string_view file, std::string_view workDir, std::string_view params) {
  return ReportShellOpen(desktop::Get().OpenDocument(file, workDir, params), Language::Russian);
}

bool RunProgramOnFile(std::string_view program, std::string_view file) {
  // A list of one element keeps the path a single argument, even with spaces in it.
  return RunProgram(program, {std::string(file)}, "", Language::Russian);
}

bool RunProgramWithArgs(std::string_view program, std::string_view workDir,
                        const std::vector<std::string>& args) {
  return RunProgram(program, args, workDir, Language::Russian);
}

bool ShellOpenFileEn(std::string_view file) {
  return ReportShellOpen(desktop::Get().OpenDocument(file, files::HomeDir(), ""),
                         Language::English);
}

bool RunProgramOnFileEn(std::string_view program, std::string_view file) {
  return RunProgram(program, {std::string(file)}, "", Language::English);
}
