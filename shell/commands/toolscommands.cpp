#include "shell/commands/toolscommands.h"

#include "shell/commands/commandregistry.h"

#include <QApplication>
#include <QPointer>
#include <cstdio>

#include "platform/core/random.h"
#include "platform/desktop/desktop.h"
#include "platform/desktop/launch.h"
#include "platform/files/files.h"
#include "platform/files/ownfiles.h"
#include "platform/text/utf8chars.h"
#include "platform/text/wintext.h"
#include "project/programstate.h"
#include "project/settings/companionpaths.h"
#include "project/settings/currentuser.h"
#include "project/text/pageencoding.h"
#include "shell/messages.h"
#include "shell/messages/addressletters.h"
#include "shell/messages/debugreport.h"
#include "shell/messages/validator.h"
#include "shell/messages/validatorwords.h"
#include "shellapi/shellservices.h"

namespace {

// Per user: the installation folder may be read-only.
std::string ValidatorReportPath() { return files::UserDataDir() + "debug.dat"; }

// The report's findings on the page; none, with *error saying why, when the validator left no
// report or could not read the page.
std::vector<TDebugReportLine> ReadFindings(const std::string& nativeReport, const std::string& page,
                                           std::string* error) {
  // The validator left no report when it is empty: the file is made empty before it runs.
  std::string report;
  std::vector<std::string_view> lines;
  if (ReadFileBytes(files::FromNative(nativeReport), report)) lines = ReportLines(report);
  if (lines.empty()) {
    *error =
        "Программа проверки не оставила отчёта: "_w + files::ShownPathText(ValidatorReportPath());
    return {};
  }
  if (const std::string unread = UnreadPageNotice(lines); !unread.empty()) {
    *error = "Программа проверки не смогла прочитать страницу "_w + files::ShownPathText(page) +
             ":\n" + std::string(unread);
    return {};
  }
  return ParseDebugReport(lines, error);
}

// The page's text from a byte index of a line on, as far as a tag may reach.
std::string TextFrom(TMyEdit& page, int line, int byteIndex) {
  constexpr int kTagLines = 32;
  const std::string_view first = page.Lines().Get(line);
  std::string text(first.substr(std::min(first.size(), size_t(std::max(byteIndex - 1, 0)))));
  for (int next = line + 1; next < page.Lines().Count() && next <= line + kTagLines; ++next)
    text.append("\n").append(page.Lines().Get(next));
  return text;
}

// The validator reads the page's UTF-8 copy, so it takes the charset the page declares for its own
// file for a wrong one.
bool DeclaresItsOwnCodePage(std::string_view said, TMyEdit& page) {
  constexpr std::string_view kBefore = "Info: <meta> attribute \"charset\", incorrect value \"",
                             kAfter = "\" replaced";
  if (!said.starts_with(kBefore) || !said.ends_with(kAfter)) return false;
  const std::string_view charset =
      said.substr(kBefore.size(), said.size() - kBefore.size() - kAfter.size());
  return CodePageOfCharset(charset) == page.Document().CodePage();
}

// tidy's words that blame the page for what is no fault of it: the charset of its own file, an
// address whose only letters beyond ASCII are ones the page's file holds.
bool NotAFault(const TDebugReportLine& entry, TMyEdit& page, int line, int byteIndex) {
  if (DeclaresItsOwnCodePage(entry.Text, page)) return true;
  if (!entry.Text.ends_with("> escaping malformed URI reference") || line < 0 ||
      line >= page.Lines().Count())
    return false;
  return AddressesHoldOnlyWrittenLetters(
      TextFrom(page, line, byteIndex),
      [&page](std::string_view letter) { return page.Document().LackingIn(letter).empty(); });
}

// The longest page text handed to the mail program as one argument.
constexpr size_t kMaxMailText = 128 * 1024;

// A new name for a page's copy in the temporary folder, in ASCII.
std::string TemporaryCheckName() {
  std::string name = "bpx4-check-";
  for (int i = 0; i < 12; ++i) name += "0123456789abcdefghijklmnopqrstuv"[core::Random(32)];
  return files::TempDir() + name + ".html";
}

}  // namespace

void TToolsCommands::Register() {
  Bind({{"ValidateM", [this] { ValidateMClick(); }},
        {"TemplateToolsM", [] { RunProgramOnFile(CompanionPaths().TemplateEditorPath, "-"); }},
        {"TagsToolsM", [] { RunProgramOnFile(CompanionPaths().TagDesignerPath, "-"); }},
        {"FTPToolsM", [] { ShellOpenFile(CompanionPaths().FtpClientPath); }},
        {"SaveAsTemplFileM",
         [this] {
           if (TMyEdit* editor = c_.Shell.ActiveEditor())
             RunProgramOnFile(CompanionPaths().TemplateEditorPath, editor->FileName());
         }},
        {"SentEmailDX", [this] { SentEmailDXClick(); }},
        {"SendDiskADX", [this] {
           if (TMyEdit* editor = c_.Shell.ActiveEditor(); editor && !editor->FileName().empty())
             desktop::Get().StartProgram("xdg-email", {"--attach", editor->FileName()}, "");
         }}});
  BindDialogs({"OptionsToolsM", "SpellToolsM"});
}

void TToolsCommands::ValidateMClick() {
  TMyEdit* editor = c_.Shell.ActiveEditor();
  if (!editor || (editor->Lines().Count() <= 1 && editor->Lines().Get(0).empty())) return;
  // An untitled page is checked once it is saved under a name.
  if (editor->FileName().empty() && editor->Modified() &&
      (!c_.Shell.SaveEditorAs() || editor->FileName().empty()))
    return;
  // The user may close the page while the validator runs.
  const QPointer<TMyEdit> page(editor);
  const std::string fileName = editor->FileName();
  // The validator reads its page as UTF-8 (tidy has no Windows-1251), which gives its messages
  // the page's letters and lets its columns count characters. A modified page, a page whose file
  // holds other bytes than the UTF-8 text, and a page whose name is not UTF-8 (the validator takes
  // the name as UTF-8) are checked from a UTF-8 copy of their own; the page's file holds what the
  // user saved.
  // The page's text, which may be long, is made only where it decides or is copied.
  const TPageDocument& document = editor->Document();
  const bool writesUtf8 = document.WritesUtf8();
  std::string text = writesUtf8 && !editor->Modified() ? std::string() : document.Utf8Text();
  const bool fileIsText = writesUtf8 || utf8::AsciiPrefix(text) == text.size();
  const bool copied =
      editor->Modified() || !fileIsText || !wintext::IsUtf8(files::ToNative(fileName));
  if (copied && text.empty()) text = document.Utf8Text();
  const std::string checked = copied ? TemporaryCheckName() : fileName;
  if (copied && !WritePrivateFileBytes(checked, text)) {
    ShowError(PageCopyErrorText(editor->FileName(), checked, files::LastWriteFailure()));
    return;
  }
  const bool strict = Program().CurrentUser && Program().CurrentUser->SyntaxOpt.StrictChk;
  const std::string report = files::ToNative(ValidatorReportPath(), files::Access::Write);
  // The report holds the page's path and text: a new file of the user's alone, which the
  // validator writes into; an empty one need not wait for the disk.
  if (!WritePrivateFileBytes(ValidatorReportPath(), "")) std::remove(report.c_str());
  std::vector<std::string> arguments = {"-e", "-utf8"};
  if (!strict) arguments.insert(arguments.end(), {"--show-warnings", "false"});
  arguments.insert(arguments.end(), {"-f", report, files::ToNative(checked)});

  QApplication::setOverrideCursor(Qt::WaitCursor);
  std::string error;
  const bool ran =
      RunValidator(files::ProgramDir() + "debug.exe", arguments, ValidateTimeoutMs, &error);
  std::vector<TDebugReportLine> found;
  if (ran) found = ReadFindings(report, fileName, &error);
  if (copied) std::remove(files::ToNative(checked).c_str());
  QApplication::restoreOverrideCursor();

  // A place is the page's byte index, as the caret takes it.
  const TDebugReportLine* last = nullptr;  // the last finding said
  for (const TDebugReportLine& entry : found) {
    const int line = entry.Line - 1;
    const int column = page && line >= 0 && line < page->Lines().Count()
                           ? ByteIndexOfReportColumn(page->Lines().Get(line), entry.Column)
                           : entry.Column;
    if (page && NotAFault(entry, *page, line, column)) continue;
    c_.Shell.AddMessage(ValidatorMessageInRussian(entry.Text), fileName, column, entry.Line, -1,
                        -1);
    last = &entry;
  }
  if (!error.empty()) desktop::MessageDlg(error, desktop::Icon::Error, desktop::mbOK);
  if (last && (last->Line != 0 || last->Column != 0)) {
    c_.Shell.ShowMessageList();
    if (page) page->SetFocus();  // the next keys go on into the page
  } else if (error.empty()) {
    desktop::ShowMessage(strict ? "Ошибок и замечаний не было обнаружено."_w
                                : "Ошибок не обнаружено."_w);
  }
}

void TToolsCommands::SentEmailDXClick() {
  TMyEdit* editor = c_.Shell.ActiveEditor();
  if (!editor) return;
  const std::string text = editor->GetText();
  if (text.size() > kMaxMailText) {
    desktop::MessageDlg(
        "Текст страницы слишком велик для письма (больше 128 КБ).\n"
        "Отправьте файл как вложение."_w,
        desktop::Icon::Warning, desktop::mbOK);
    return;
  }
  desktop::Get().StartProgram("xdg-email", {"--body", text}, "");
}
